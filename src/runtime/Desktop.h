#pragma once
#include <string>

// What the desktop program takes from the desktop it runs on: its language and its requests to stop.
namespace rt {

// The game's language id for a locale name ("de_DE.UTF-8" -> "de", "zh_TW" -> "zh-TW"); "en" for
// C, POSIX, an empty name and a language the game does not have.
std::string languageOfLocale(const std::string& locale);

// The desktop's language: the first locale set of LC_ALL, LC_MESSAGES and LANG, else the first
// of SDL's preferred locales, mapped by languageOfLocale.
std::string desktopLanguage();

// SIGTERM, SIGINT and SIGHUP ask the program to quit as its close button does: the handler only
// notes the signal, and the loops look at it.
class StopSignals {
public:
    static void install();
    static int received();  // the signal number, or 0
    // Becomes readable once a signal has arrived, for a wait on other input to wake.
    static int wakeFd();
};

// The lines of a file or a pipe, read without blocking the look at StopSignals: a blocked read
// ends when a stop signal arrives.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}
    // False at the end of the input, on a read error, or once a stop signal has arrived.
    bool next(std::string& line);

private:
    int fd_;
    std::string buffer_;
    bool ended_ = false;
};

}  // namespace rt
