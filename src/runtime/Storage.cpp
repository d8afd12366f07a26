#include "runtime/Storage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "runtime/Log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Counted in bytes. The longest name plus ".json.tmp-XXXXXX" makes 116, well under the 255 that
// common file systems allow.
constexpr size_t MAX_NAME = 100;
// Must match the temporary names flush() builds from a path ending in ".json"; otherwise leftovers
// would no longer be found at start.
constexpr const char* TMP_MARK = ".json.tmp-";

std::string errnoText() { return std::strerror(errno); }

// write() may take fewer bytes than asked, so the loop goes on from where it stopped. On failure
// errno is left for the caller's message.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename survives a power loss only once the folder holding the entry is synced too.
bool syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves (or copies) an unreadable record file to the first free "<file>.corrupt-<n>" beside it.
std::string setAside(const std::string& path, bool copy = false) {
    for (int n = 1; n < 100000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling link counts as taken. The check
        // matters because rename() would replace an existing file.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (!copy) return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
        return fs::copy_file(path, aside, ec) && !ec ? aside : std::string();
    }
    return std::string();
}

// The length of the well-formed UTF-8 sequence at s[i], or 0.
size_t utf8Length(const std::string& s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    // C0, C1 and F5 upwards can never start a sequence, nor can a continuation byte. C3 A9 gives
    // 2.
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // n is at least 2 here, so this byte exists. E0 80 AF has proper continuation bytes but is a
    // long form of "/", and is refused because 80 is below A0.
    unsigned char d = byte(i + 1);
    if ((c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) || (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F))
        return 0;  // overlong, a surrogate, or past U+10FFFF
    return n;
}

// Replaces every byte that is not part of well-formed UTF-8 with U+FFFD; false when there was none.
bool replaceBadUtf8(std::string& text) {
    std::string out;
    bool changed = false;
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(text, i);
        if (n == 0) {
            // Nothing is copied until the first bad byte; from then on out holds the repaired text
            // up to i.
            if (!changed) out.assign(text, 0, i);
            changed = true;
            out += "\xEF\xBF\xBD";
            // Advances one byte only, so good text right after a broken sequence survives: E2 82
            // 41 becomes two replacement characters and "A".
            ++i;
            continue;
        }
        if (changed) out.append(text, i, n);
        i += n;
    }
    if (changed) text = std::move(out);
    return changed;
}

// Reads a record file; false with the reason when it exists but does not hold a record.
// badUtf8 tells that bytes which are not UTF-8 were replaced to read it.
bool readRecord(const std::string& path, std::map<std::string, std::string>& out, std::string& why, bool& badUtf8) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (!ec && size > LocalRecord::MAX_BYTES) {
        why = "is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(LocalRecord::MAX_BYTES);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened (" + errnoText() + ")";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    std::string bytes = text.str();
    if (bytes.size() > LocalRecord::MAX_BYTES) {
        why = "is over the limit of " + std::to_string(LocalRecord::MAX_BYTES) + " bytes";
        return false;
    }
    badUtf8 = replaceBadUtf8(bytes);
    nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        why = "is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    std::map<std::string, std::string> fields;
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            why = "has a field that is not a text ('" + key + "')";
            return false;
        }
        fields[key] = value.get<std::string>();
    }
    out = std::move(fields);
    return true;
}

}  // namespace

// ---- LocalRecord ------------------------------------------------------------------------

bool LocalRecord::flush() {
    if (path_.empty()) return false;  // an in-memory record (its name was refused)
    // The final rename would destroy the unreadable file, so it has to be moved away first. Each
    // flush tries again while the record is blocked.
    if (blocked_ && !setAsideUnreadable("is unreadable")) {
        log("Storage: record '" + name_ + "' not written: its unreadable file could not be set aside");
        return false;
    }
    std::string text;
    try {
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [k, v] : data) doc[k] = v;
        // dump() throws when a string is not valid UTF-8, which is how a bad field is noticed.
        text = doc.dump();
    } catch (const nlohmann::json::exception&) {
        log("Storage: record '" + name_ + "' not written: a field is not valid UTF-8 text");
        return false;
    }
    // The same limit as in readRecord, so a record that could not be loaded again is not written.
    if (text.size() > MAX_BYTES) {
        log("Storage: record '" + name_ + "' not written: " + std::to_string(text.size()) +
            " bytes is over the limit of " + std::to_string(MAX_BYTES) + "; the previous record is kept");
        return false;
    }
    const std::string dir = fs::path(path_).parent_path().string();
    std::vector<char> tmp;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 5; ++tries) {
        // In the same folder as the record, since rename() cannot cross file systems. mkstemp
        // fills in the X's in place, hence the writable buffer ending in a zero byte.
        std::string tmpl = path_ + ".tmp-XXXXXX";
        tmp.assign(tmpl.begin(), tmpl.end());
        tmp.push_back('\0');
        fd = ::mkstemp(tmp.data());  // owner-only, in the record's own folder
        // A failure to create the file is final; the further tries are for a file lost to another
        // process before it was locked.
        if (fd < 0) break;
        // The lock tells a starting process that this file is in use. One that removed it
        // before the lock was taken leaves it unlinked: then make another.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
            errno = EBUSY;
        }
    }
    if (fd < 0) {
        log("Storage: record '" + name_ + "' not written: cannot create a temporary file (" + errnoText() + ")");
        return false;
    }
    std::string why;
    // The contents must reach the disk before the rename, or a crash could leave the record's name
    // on an incomplete file.
    if (!writeAll(fd, text)) why = "write failed (" + errnoText() + ")";
    else if (::fsync(fd) != 0) why = "fsync failed (" + errnoText() + ")";
    if (::close(fd) != 0 && why.empty()) why = "close failed (" + errnoText() + ")";
    if (why.empty() && ::rename(tmp.data(), path_.c_str()) != 0) why = "rename failed (" + errnoText() + ")";
    if (!why.empty()) {
        ::unlink(tmp.data());
        log("Storage: record '" + name_ + "' not written: " + why + "; the previous record is kept");
        return false;
    }
    // The new contents are already in place here, so a failed folder sync is logged but still
    // counts as success.
    if (!syncDir(dir)) log("Storage: record '" + name_ + "' written, but its folder could not be synced");
    return true;
}

// Returns true when the record's path is free for a new file. The outcome is logged the first time
// only, while blocked_ follows every attempt.
bool LocalRecord::setAsideUnreadable(const std::string& why) {
    std::string aside = setAside(path_);
    blocked_ = aside.empty();
    if (unreadableReported_) return !blocked_;
    unreadableReported_ = true;
    if (!blocked_) {
        log("Storage: record '" + name_ + "' " + why + "; set aside as '" + fs::path(aside).filename().string() +
            "', starting empty");
    } else {
        log("Storage: record '" + name_ + "' " + why + " and cannot be set aside (" + errnoText() +
            "); starting empty, the file is left as it is");
    }
    return !blocked_;
}

void LocalRecord::keepOriginalOfRepaired() {
    std::string aside = setAside(path_, true);
    if (!aside.empty()) {
        log("Storage: record '" + name_ +
            "' holds bytes that are not UTF-8; read with them replaced, the original "
            "kept as '" +
            fs::path(aside).filename().string() + "'");
        flush();  // the repaired record, so that the next start does not keep another copy
        return;
    }
    // Not copied: the next write first moves the original aside.
    blocked_ = true;
    log("Storage: record '" + name_ +
        "' holds bytes that are not UTF-8; read with them replaced, the original "
        "is moved aside before the next write");
}

// A missing file is a valid empty record and gives true; false means that something is there but
// could not be read. A record without a path keeps its data.
bool LocalRecord::reload() {
    if (path_.empty()) return true;
    std::error_code ec;
    auto st = fs::symlink_status(path_, ec);
    if (!fs::exists(st)) {
        // With the file gone there is nothing left to protect, so writing is allowed again.
        blocked_ = false;
        data.clear();
        return true;
    }
    std::string why;
    bool badUtf8 = false;
    if (fs::is_regular_file(st) && readRecord(path_, data, why, badUtf8)) {
        if (badUtf8) keepOriginalOfRepaired();
        return true;
    }
    // why is still empty when the type check failed and readRecord was not called, as for a folder
    // or a symbolic link.
    if (why.empty()) why = "is not a regular file";
    // A failed readRecord leaves the former fields in place, so they are dropped here.
    data.clear();
    setAsideUnreadable(why);
    return false;
}

// ---- Storage ------------------------------------------------------------------------------

Storage::Storage(std::string saveDir) : dir_(std::move(saveDir)) {
    std::error_code ec;
    if (dir_.empty()) {
        log("Storage: no save folder; records are kept in memory only");
        return;
    }
    if (!fs::exists(dir_, ec)) {
        fs::create_directories(dir_, ec);
        if (ec) {
            log("Storage: cannot create the save folder '" + dir_ + "': " + ec.message());
            return;
        }
        // Only a folder created here is limited to its owner; an existing one keeps its
        // permissions.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    removeStaleTemporaries();
}

void Storage::removeStaleTemporaries() {
    std::error_code ec;
    // Paths are gathered first and removed afterwards, so the folder does not change under the
    // iterator.
    std::vector<fs::path> found;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        if (file.find(TMP_MARK) != std::string::npos && it->is_regular_file(ec)) found.push_back(it->path());
    }
    for (const auto& p : found) {
        // A writer holds a lock on its temporary file until it is renamed; a free one was left behind.
        int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // LOCK_NB passes over a file in use instead of waiting for its writer. The unlink happens
        // under the lock, so a flush() waiting for it then sees a link count of 0 and makes
        // another file.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(p.c_str()) == 0)
            log("Storage: removed '" + p.filename().string() + "', left by an interrupted record write");
        ::close(fd);
    }
}

bool Storage::validName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME || name[0] == '.') return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.';
        if (!ok) return false;
    }
    return true;
}

bool Storage::holdsRecord(const std::string& path) {
    std::map<std::string, std::string> fields;
    std::string why;
    bool badUtf8 = false;
    return readRecord(path, fields, why, badUtf8);
}

LocalRecord& Storage::record(const std::string& name) {
    auto it = records_.find(name);
    // A repeated request returns the same object with any unsaved changes; the file is not read
    // again.
    if (it != records_.end()) return *it->second;
    auto rec = std::make_unique<LocalRecord>();
    rec->name_ = name;
    if (!validName(name)) {
        log("Storage: invalid record name '" + name + "'; the record is kept in memory only");
    } else if (!dir_.empty()) {
        rec->path_ = (fs::path(dir_) / (name + ".json")).string();
        rec->reload();
    }
    // Refused names are stored too, so their message is logged once. Each record has its own
    // allocation, so references handed out earlier stay valid as more are added.
    return *records_.emplace(name, std::move(rec)).first->second;
}

}  // namespace rt
