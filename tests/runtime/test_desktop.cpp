#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "runtime/Desktop.h"

namespace {

TEST(DesktopLanguage, LocaleNamesMapOntoTheGamesLanguages) {
    const struct {
        const char* locale;
        const char* id;
    } cases[] = {
        {"de_DE.UTF-8", "de"},    {"de_AT@euro", "de"},  {"fr_CA", "fr"},
        {"pt_BR", "pt"},          {"pt_PT.UTF-8", "pt"}, {"es_MX.utf8", "es"},
        {"ar_EG", "ar"},          {"ja_JP.eucJP", "ja"}, {"ko_KR", "ko"},
        {"ru_RU.KOI8-R", "ru"},   {"it", "it"},          {"en_GB.UTF-8", "en"},
        {"zh_CN.UTF-8", "zh-CN"}, {"zh_SG", "zh-CN"},    {"zh", "zh-CN"},
        {"zh_TW.Big5", "zh-TW"},  {"zh_HK", "zh-TW"},    {"zh-Hant-TW", "zh-TW"},
        {"zh-Hans", "zh-CN"},     {"DE_de", "de"},       {"C", "en"},
        {"C.UTF-8", "en"},        {"POSIX", "en"},       {"", "en"},
        {"nl_NL.UTF-8", "en"},    {"sv", "en"},          {"_DE", "en"},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::languageOfLocale(c.locale), c.id) << "'" << c.locale << "'";
}

// LC_ALL over LC_MESSAGES over LANG, as the C library takes the language of messages.
TEST(DesktopLanguage, TheFirstLocaleSetWins) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* id;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "zh_TW.UTF-8", "de_DE.UTF-8", "zh-TW"},
        {"C", "zh_TW.UTF-8", "de_DE.UTF-8", "en"},
        {"", "", "pt_BR", "pt"},  // set but empty: not set
    };
    for (const auto& c : cases) {
        auto put = [](const char* var, const char* value) {
            if (value) setenv(var, value, 1);
            else unsetenv(var);
        };
        put("LC_ALL", c.all);
        put("LC_MESSAGES", c.messages);
        put("LANG", c.lang);
        EXPECT_EQ(rt::desktopLanguage(), c.id) << (c.lang ? c.lang : "");
    }
}

TEST(LineReader, ReadsLinesAndTheLastUnendedOne) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string text = "wait 100\n\ntap 1 2\nquit";
    ASSERT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fds[1]);
    rt::LineReader in(fds[0]);
    std::string line;
    for (const char* want : {"wait 100", "", "tap 1 2", "quit"}) {
        ASSERT_TRUE(in.next(line));
        EXPECT_EQ(line, want);
    }
    EXPECT_FALSE(in.next(line));
    close(fds[0]);
}

// After SIGTERM no further line is read, although the pipe (a script on standard input) holds one
// and stays open.
TEST(LineReader, NoLineAfterAStopSignal) {
    rt::StopSignals::install();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    rt::LineReader in(fds[0]);
    std::string line;
    ASSERT_EQ(write(fds[1], "wait 1\n", 7), 7);
    ASSERT_TRUE(in.next(line));
    EXPECT_EQ(rt::StopSignals::received(), 0);
    ASSERT_EQ(write(fds[1], "quit\n", 5), 5);
    raise(SIGTERM);  // handled: the test goes on
    EXPECT_EQ(rt::StopSignals::received(), SIGTERM);
    EXPECT_FALSE(in.next(line));
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
