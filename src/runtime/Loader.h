#pragma once
#include <functional>
#include <string>

#include "runtime/Event.h"

namespace rt {

// Files of the data folder by relative path, delivered on a later turn of the loop.
class Loader {
public:
    explicit Loader(std::string dataDir);
    using Done = std::function<void(const std::string& content)>;
    using Fail = std::function<void(int code, const std::string& message)>;
    // A path that leaves the data folder (or is absolute) fails with code 2032.
    void load(const std::string& relativePath, Done done, Fail fail, const Object* owner = nullptr);
    // Synchronous read for start-up code (the art library); empty optional on failure.
    bool readNow(const std::string& relativePath, std::string& out, std::string* error = nullptr) const;
    const std::string& dataDir() const { return dir_; }
    // Resolves a relative path inside the data folder; empty when it leaves it.
    std::string resolve(const std::string& relativePath) const;

private:
    std::string dir_;
};

// URLLoader-like wrapper: "complete" with data, or "ioError" with a message.
class URLLoader : public EventDispatcher {
public:
    void load(const std::string& relativePath);
    std::string data;
    int errorCode = 0;
    std::string errorText;
};

}  // namespace rt
