#include "runtime/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rt {

SaveLock::~SaveLock() { release(); }

SaveLock::Result SaveLock::acquire(const std::string& saveDir, std::string* error) {
    auto fail = [&](Result r, const std::string& why) {
        if (error) *error = why;
        return r;
    };
    if (held()) return Result::HELD;
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (ec) return fail(Result::FAILED, "cannot make the save folder '" + saveDir + "': " + ec.message());
    std::string path = (std::filesystem::path(saveDir) / FILE_NAME).string();
    // Without O_CLOEXEC a program started by exec would inherit the descriptor and keep the lock
    // after release().
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Result::FAILED, "cannot open '" + path + "': " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so the reason is saved first.
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return fail(Result::BUSY, "the save folder '" + saveDir + "' is in use by another running game");
        return fail(Result::FAILED, "cannot lock '" + path + "': " + std::strerror(err));
    }
    fd_ = fd;
    return Result::HELD;
}

void SaveLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace rt
