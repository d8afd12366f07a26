#pragma once
#include <functional>
#include <string>
#include <vector>

namespace rt {

// The program's one line sink. Known secret values are masked before a line goes out.
class Log {
public:
    static Log& get();
    void line(const std::string& text);
    void setEcho(bool echo) { echo_ = echo; }  // print to standard error
    void addSecret(const std::string& value);
    void clearSecrets() { secrets_.clear(); }
    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool contains(const std::string& fragment) const;
    std::function<void(const std::string&)> tap;  // a test or the debug window may watch

private:
    std::vector<std::string> lines_;
    std::vector<std::string> secrets_;
    bool echo_ = true;
};

inline void log(const std::string& text) { Log::get().line(text); }

}  // namespace rt
