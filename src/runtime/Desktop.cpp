#include "runtime/Desktop.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace rt {

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

volatile std::sig_atomic_t stopSignal = 0;
int wakePipe[2] = {-1, -1};

extern "C" void onStopSignal(int sig) {
    int saved = errno;
    if (stopSignal == 0) stopSignal = sig;
    if (wakePipe[1] >= 0) {
        char byte = 1;
        ssize_t ignored = ::write(wakePipe[1], &byte, 1);
        (void)ignored;
    }
    errno = saved;
}

}  // namespace

std::string languageOfLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier], or a tag such as "zh-Hant-TW".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t end = name.find_first_of("_-", start);
        parts.push_back(lower(name.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    const std::string& language = parts[0];
    if (language == "zh") {
        for (size_t i = 1; i < parts.size(); ++i)
            if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo" || parts[i] == "hant") return "zh-TW";
        return "zh-CN";
    }
    static const char* const SINGLE[] = {"en", "ar", "fr", "de", "it", "ja", "ko", "pt", "ru", "es"};
    for (const char* id : SINGLE)
        if (language == id) return id;
    return "en";
}

std::string desktopLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return languageOfLocale(v);
    std::string preferred;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        if (list[0].language) {
            preferred = list[0].language;
            if (list[0].country) preferred += std::string("_") + list[0].country;
        }
        SDL_free(list);
    }
    return languageOfLocale(preferred);
}

void StopSignals::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SDL's own would turn two of them into a quit event
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocked read returns
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

int StopSignals::received() { return stopSignal; }

int StopSignals::wakeFd() { return wakePipe[0]; }

bool LineReader::next(std::string& line) {
    for (;;) {
        if (StopSignals::received()) return false;
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            line.assign(buffer_, 0, nl);
            buffer_.erase(0, nl + 1);
            return true;
        }
        if (ended_) {
            if (buffer_.empty()) return false;
            line.swap(buffer_);
            buffer_.clear();
            return true;
        }
        pollfd fds[2] = {{fd_, POLLIN, 0}, {StopSignals::wakeFd(), POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno != EINTR) ended_ = true;
            continue;
        }
        if (fds[0].revents == 0) continue;  // woken by a signal
        char chunk[4096];
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) buffer_.append(chunk, static_cast<size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) ended_ = true;
    }
}

}  // namespace rt
