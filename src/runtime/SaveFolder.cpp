#include "runtime/SaveFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/Log.h"
#include "runtime/SaveLock.h"
#include "runtime/Storage.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Kept in the new folder while records are moved into it: a start after a cut-short move goes on with it.
constexpr const char* ADOPTING = ".adopting";

std::string xdgFolder(const char* var, const char* underHome) {
    if (const char* x = std::getenv(var); x && x[0] == '/') return std::string(x) + "/catgame";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/" + underHome + "/catgame";
    return {};
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// "<name>.json": a record's file.
bool isRecordFile(const std::string& file) {
    return endsWith(file, ".json") && Storage::validName(file.substr(0, file.size() - 5));
}

// "<name>.json.corrupt-<n>": an unreadable record's file, set aside.
bool isSetAsideFile(const std::string& file) {
    auto mark = file.rfind(".json.corrupt-");
    if (mark == std::string::npos || !Storage::validName(file.substr(0, mark))) return false;
    std::string n = file.substr(mark + 14);
    return !n.empty() && n.find_first_not_of("0123456789") == std::string::npos;
}

bool hasRecords(const std::string& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (isRecordFile(it->path().filename().string()) && it->is_regular_file(ec)) return true;
    return false;
}

bool syncPath(const fs::path& p, int flags) {
    int fd = ::open(p.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

fs::path normalFolder(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    p = fs::weakly_canonical(p, ec).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();
    return p;
}

bool within(const fs::path& outer, const fs::path& inner) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *o != *i) return false;
    return true;
}

// A rename; across file systems a synced copy beside the target, then the original goes.
bool moveFile(const fs::path& from, const fs::path& to, std::string& why) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    if (errno != EXDEV) {
        why = std::strerror(errno);
        return false;
    }
    fs::path part = to.string() + ".tmp-adopted";  // a name that Storage clears when a move is cut short
    std::error_code ec;
    if (!fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec) || !syncPath(part, O_RDONLY) ||
        ::rename(part.c_str(), to.c_str()) != 0) {
        why = ec ? ec.message() : std::strerror(errno);
        fs::remove(part, ec);
        return false;
    }
    syncPath(to.parent_path(), O_RDONLY | O_DIRECTORY);
    fs::remove(from, ec);
    return true;
}

bool sameContent(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    if (!x || !y) return false;
    std::string bx((std::istreambuf_iterator<char>(x)), {}), by((std::istreambuf_iterator<char>(y)), {});
    return bx == by;
}

}  // namespace

std::string defaultSaveDir() {
    std::string dir = xdgFolder("XDG_STATE_HOME", ".local/state");
    return dir.empty() ? "catgame-save" : dir;
}

std::string earlierSaveDir() { return xdgFolder("XDG_DATA_HOME", ".local/share"); }

bool foldersOverlap(const std::string& a, const std::string& b) {
    fs::path x = normalFolder(a), y = normalFolder(b);
    return within(x, y) || within(y, x);
}

Adoption adoptRecords(const std::string& from, const std::string& to, const std::string& dataDir) {
    Adoption out;
    std::error_code ec;
    if (from.empty() || !fs::is_directory(from, ec) || foldersOverlap(from, to)) return out;
    const fs::path marker = fs::path(to) / ADOPTING;
    const bool resuming = fs::exists(marker, ec);
    if (!resuming && hasRecords(to)) return out;

    // Only the files the game writes; among the installed data only those it wrote (owner-only),
    // so that no data file is ever taken.
    const bool amongData = foldersOverlap(from, dataDir);
    std::vector<std::string> files;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        auto st = it->symlink_status(ec);
        if (ec || !fs::is_regular_file(st) || !(isRecordFile(file) || isSetAsideFile(file))) continue;
        if (amongData && ((st.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none ||
                          (isRecordFile(file) && !Storage::holdsRecord(it->path().string()))))
            continue;
        files.push_back(file);
    }
    if (files.empty()) {
        if (resuming) fs::remove(marker, ec);
        return out;
    }

    SaveLock held;
    std::string why;
    auto lock = held.acquire(from, &why);
    if (lock != SaveLock::Result::HELD) {
        out.busy = lock == SaveLock::Result::BUSY;
        out.problem = "the records at '" + from + "' were not moved: " + why;
        return out;
    }
    fs::create_directories(to, ec);
    {
        std::ofstream note(marker);
        note << from << "\n";
    }
    syncPath(marker, O_RDONLY);
    syncPath(to, O_RDONLY | O_DIRECTORY);
    bool retry = false;  // a move failed: the next start tries again
    for (const auto& file : files) {
        fs::path source = fs::path(from) / file, target = fs::path(to) / file;
        if (fs::exists(fs::symlink_status(target, ec))) {
            if (resuming && sameContent(source, target)) {  // copied before a cut-short move
                fs::remove(source, ec);
                ++out.moved;
            } else {
                out.problem = "'" + file + "' stays at '" + from + "': '" + to + "' has one of its own";
            }
            continue;
        }
        if (!moveFile(source, target, why)) {
            out.problem = "'" + file + "' stays at '" + from + "': " + why;
            retry = true;
            continue;
        }
        ++out.moved;
    }
    syncPath(to, O_RDONLY | O_DIRECTORY);
    syncPath(from, O_RDONLY | O_DIRECTORY);
    if (!retry) fs::remove(marker, ec);
    // The earlier folder's lock goes with its records; the folder too when nothing else is in it.
    fs::remove(fs::path(from) / SaveLock::FILE_NAME, ec);
    held.release();
    if (!amongData) fs::remove(from, ec);  // only when empty
    log("SaveFolder: moved " + std::to_string(out.moved) + " record file(s) from '" + from + "' to '" + to + "'");
    if (!out.problem.empty()) log("SaveFolder: " + out.problem);
    return out;
}

}  // namespace rt
