#include "runtime/Storage.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "runtime/Log.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr size_t MAX_NAME = 100;

std::string errnoText() { return std::strerror(errno); }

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

bool syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves an unreadable record file to the first free "<file>.corrupt-<n>" beside it.
std::string setAside(const std::string& path) {
    for (int n = 1; n < 100000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return std::string();
    }
    return std::string();
}

// Reads a record file; false with the reason when it exists but does not hold a record.
bool readRecord(const std::string& path, std::map<std::string, std::string>& out, std::string& why) {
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
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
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
    if (blocked_ && !setAsideUnreadable("is unreadable")) {
        log("Storage: record '" + name_ + "' not written: its unreadable file could not be set aside");
        return false;
    }
    std::string text;
    try {
        nlohmann::json doc = nlohmann::json::object();
        for (const auto& [k, v] : data) doc[k] = v;
        text = doc.dump();
    } catch (const nlohmann::json::exception&) {
        log("Storage: record '" + name_ + "' not written: a field is not valid UTF-8 text");
        return false;
    }
    const std::string dir = fs::path(path_).parent_path().string();
    std::string tmpl = path_ + ".tmp-XXXXXX";
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');
    int fd = ::mkstemp(tmp.data());  // owner-only, in the record's own folder
    if (fd < 0) {
        log("Storage: record '" + name_ + "' not written: cannot create a temporary file (" + errnoText() + ")");
        return false;
    }
    std::string why;
    if (!writeAll(fd, text)) why = "write failed (" + errnoText() + ")";
    else if (::fsync(fd) != 0) why = "fsync failed (" + errnoText() + ")";
    if (::close(fd) != 0 && why.empty()) why = "close failed (" + errnoText() + ")";
    if (why.empty() && ::rename(tmp.data(), path_.c_str()) != 0) why = "rename failed (" + errnoText() + ")";
    if (!why.empty()) {
        ::unlink(tmp.data());
        log("Storage: record '" + name_ + "' not written: " + why + "; the previous record is kept");
        return false;
    }
    if (!syncDir(dir)) log("Storage: record '" + name_ + "' written, but its folder could not be synced");
    return true;
}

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

bool LocalRecord::reload() {
    if (path_.empty()) return true;
    std::error_code ec;
    auto st = fs::symlink_status(path_, ec);
    if (!fs::exists(st)) {
        blocked_ = false;
        data.clear();
        return true;
    }
    std::string why;
    if (fs::is_regular_file(st) && readRecord(path_, data, why)) return true;
    if (why.empty()) why = "is not a regular file";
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
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
}

bool Storage::validName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME || name[0] == '.') return false;
    for (unsigned char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

LocalRecord& Storage::record(const std::string& name) {
    auto it = records_.find(name);
    if (it != records_.end()) return *it->second;
    auto rec = std::make_unique<LocalRecord>();
    rec->name_ = name;
    if (!validName(name)) {
        log("Storage: invalid record name '" + name + "'; the record is kept in memory only");
    } else if (!dir_.empty()) {
        rec->path_ = (fs::path(dir_) / (name + ".json")).string();
        rec->reload();
    }
    return *records_.emplace(name, std::move(rec)).first->second;
}

}  // namespace rt
