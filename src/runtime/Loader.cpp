/*
 * Reads files from below one data folder and delivers them through the scheduler. Each path goes
 * through resolve, which checks the text first and then the real location on disk, before readNow
 * opens the file. Loader::load posts a task that calls readNow and then one of two callbacks;
 * URLLoader builds on it, storing the result in its fields before it dispatches an event.
 */
#include "runtime/Loader.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Runtime.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
constexpr int STREAM_ERROR = 2032;

// A relative path of plain names: no root, no empty or "." or ".." parts, no NUL or backslash.
bool plainRelative(const std::string& p) {
    if (p.empty() || p[0] == '/') return false;
    if (p.find('\0') != std::string::npos || p.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The <= gives a trailing slash one more round: for "a/" the second part starts at 2, is empty
    // and is refused.
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        std::string part = p.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Compares whole path components, so "/data2/x" is not inside "/data" although the text begins the
// same. Both paths must already be canonical.
bool inside(const fs::path& root, const fs::path& p) {
    auto r = root.begin(), e = root.end();
    auto q = p.begin();
    for (; r != e; ++r, ++q) {
        if (q == p.end() || *q != *r) return false;
    }
    return true;
}
}  // namespace

Loader::Loader(std::string dataDir) : dir_(std::move(dataDir)) {}

std::string Loader::resolve(const std::string& relativePath) const {
    if (!plainRelative(relativePath)) return std::string();
    std::error_code ec;
    // The weak form accepts parts that don't exist, so a missing file still resolves and is
    // reported later by readNow as "no such file".
    fs::path root = fs::weakly_canonical(fs::path(dir_), ec);
    if (ec) return std::string();
    // Symbolic links are followed, so a link that points out of the folder is caught here.
    fs::path full = fs::weakly_canonical(root / relativePath, ec);
    // The result can equal the root when a link leads back to the folder itself; that is no file
    // and is refused.
    if (ec || !inside(root, full) || full == root) return std::string();
    return full.string();
}

bool Loader::readNow(const std::string& relativePath, std::string& out, std::string* error) const {
    std::string full = resolve(relativePath);
    if (full.empty()) {
        std::string why = "Error #2032: refused '" + relativePath + "': not a relative path inside the data folder";
        log("Loader: " + why);
        if (error) *error = why;
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
        if (error) *error = "Error #2032: cannot load '" + relativePath + "': no such file";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Only the input stream is tested. An empty file sets the fail bit on text, not on in, so it
    // counts as a successful read of an empty string.
    if (!in || in.bad()) {
        if (error) *error = "Error #2032: cannot load '" + relativePath + "': read failed";
        return false;
    }
    // Assigned only on success; after a failure out keeps its earlier content.
    out = text.str();
    return true;
}

void Loader::load(const std::string& relativePath, Done done, Fail fail, const Object* owner) {
    // The file is read on the turn that delivers it, so completions keep the order of the requests.
    Runtime::get().scheduler().post(
        [this, relativePath, done = std::move(done), fail = std::move(fail)] {
            std::string content, error;
            if (readNow(relativePath, content, &error)) {
                if (done) done(content);
            } else {
                if (fail) fail(STREAM_ERROR, error);
            }
        },
        owner);
}

// ---- URLLoader ----------------------------------------------------------------------------

void URLLoader::load(const std::string& relativePath) {
    // Results of an earlier load are cleared at once, before the new file is read.
    data.clear();
    errorCode = 0;
    errorText.clear();
    Runtime::get().loader().load(
        relativePath,
        [this](const std::string& content) {
            // A listener may drop the last reference to this loader, so one is held until
            // dispatchEvent returns.
            auto keep = weak_from_this().lock();
            data = content;
            Event e(Event::COMPLETE);
            dispatchEvent(e);
        },
        [this](int code, const std::string& message) {
            auto keep = weak_from_this().lock();
            errorCode = code;
            errorText = message;
            DataEvent e(Event::IO_ERROR, message);
            dispatchEvent(e);
        },
        this);
}

}  // namespace rt
