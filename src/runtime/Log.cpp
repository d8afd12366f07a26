#include "runtime/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "runtime/Http.h"

namespace rt {

namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

// Lines kept for tests and the debug window; the oldest half goes when the cap is reached.
constexpr size_t MAX_LINES = 20000;

void maskAll(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}
}  // namespace

Log& Log::get() {
    static Log instance;
    return instance;
}

void Log::line(const std::string& text) {
    std::string masked = text;
    std::function<void(const std::string&)> watcher;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        for (const auto& s : secrets_) maskAll(masked, s);
        if (lines_.size() >= MAX_LINES) lines_.erase(lines_.begin(), lines_.begin() + MAX_LINES / 2);
        lines_.push_back(masked);
        if (echo_) std::fprintf(stderr, "%s\n", masked.c_str());
        watcher = tap;
    }
    if (watcher) watcher(masked);
}

void Log::addSecret(const std::string& value) {
    if (value.empty()) return;
    std::lock_guard<std::mutex> lock(logMutex());
    // The value as it stands and as it travels in a form body or an address.
    for (const std::string& form : {value, Http::urlEncode(value)}) {
        if (std::find(secrets_.begin(), secrets_.end(), form) == secrets_.end()) secrets_.push_back(form);
    }
    // Longest first, so that a secret inside another is never left half shown.
    std::stable_sort(secrets_.begin(), secrets_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

bool Log::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(logMutex());
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace rt
