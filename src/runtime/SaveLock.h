#pragma once
#include <string>

namespace rt {

// Holds a save folder for one program at a time: an OS lock on a file in the folder,
// released by the kernel when the process ends, so a crash leaves no stale lock.
class SaveLock {
public:
    SaveLock() = default;
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    enum class Result { HELD, BUSY, FAILED };
    // Makes the folder if needed and takes its lock without waiting; on BUSY or FAILED
    // `error` says why.
    Result acquire(const std::string& saveDir, std::string* error = nullptr);
    void release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* FILE_NAME = ".lock";

private:
    int fd_ = -1;
};

}  // namespace rt
