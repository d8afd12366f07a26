// A child process writes one record over and over and is killed at a random moment; every
// survivor must read the last completed write. CATGAME_KILLS and CATGAME_KILL_SEED repeat or
// widen a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/Log.h"
#include "runtime/Storage.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The body of write n: large enough that a kill often lands inside the write.
std::string bodyOf(std::int64_t n) {
    std::string s(16 * 1024, static_cast<char>('a' + n % 26));
    s += std::to_string(n);
    return s;
}

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// Reports the stored n, then writes n+1, n+2, ... and reports each completed write on the
// pipe, until killed.
[[noreturn]] void writeForever(const std::string& save, int report) {
    rt::Storage storage(save);
    auto& rec = storage.record("zqv2");
    std::int64_t n = rec.data.count("n") ? std::stoll(rec.data["n"]) : 0;
    if (::write(report, &n, sizeof n) != sizeof n) ::_exit(1);
    for (int i = 0; i < 100000; ++i) {
        ++n;
        rec.data["n"] = std::to_string(n);
        rec.data["body"] = bodyOf(n);
        if (rec.flush() && ::write(report, &n, sizeof n) != sizeof n) break;
    }
    ::_exit(0);
}

TEST(StorageKillTest, ARecordWriteKilledAtAnyMomentLeavesTheLastCompletedWrite) {
    const std::uint64_t kills = envNumber("CATGAME_KILLS", 300);
    const std::uint64_t seed = envNumber("CATGAME_KILL_SEED", std::random_device{}());
    std::cout << "kill test: seed " << seed << ", " << kills << " kills (CATGAME_KILL_SEED=" << seed
              << " repeats it)\n";
    std::mt19937_64 random(seed);
    rt::Log::get().setEcho(false);
    testsupport::TempDir tmp;
    const std::string save = tmp / "save";
    fs::create_directories(save);  // a child may be killed before it makes the folder
    std::int64_t last = 0;         // the last write the parent heard of
    int leftTemporary = 0, unreported = 0;

    // A child started for each kill; the first goes on for five writes to time one.
    auto start = [&](int fds[2]) {
        EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            writeForever(save, fds[1]);
        }
        ::close(fds[1]);
        return child;
    };
    int writeUs = 3000;
    {
        int fds[2];
        pid_t child = start(fds);
        ASSERT_GT(child, 0);
        std::int64_t n = 0;
        ASSERT_EQ(::read(fds[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));
        std::vector<int> intervals;  // the median of five
        auto t = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(::read(fds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
            auto now = std::chrono::steady_clock::now();
            intervals.push_back(
                static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(now - t).count()));
            t = now;
        }
        std::sort(intervals.begin(), intervals.end());
        writeUs = std::max(100, intervals[2]);
        writeUs = std::min(writeUs, 8000);  // a slow disk's fsync: the kills land inside the write
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(fds[0]);
        rt::Storage survivor(save);
        last = std::stoll(survivor.record("zqv2").data.at("n"));
    }

    for (std::uint64_t k = 0; k < kills; ++k) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(k));
        int fds[2];
        pid_t child = start(fds);
        ASSERT_GT(child, 0);
        // Killed during its first few writes, at any step of one.
        std::int64_t n = 0;
        bool started = ::read(fds[0], &n, sizeof n) == sizeof n;
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3 * writeUs)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer did not start";
        ASSERT_EQ(n, last) << "the writer read another record than the last completed write";
        while (::read(fds[0], &n, sizeof n) == sizeof n) last = n;
        ::close(fds[0]);

        for (const auto& e : fs::directory_iterator(save))
            leftTemporary += e.path().filename().string().find(".tmp-") != std::string::npos;
        rt::Log::get().clear();
        rt::Storage survivor(save);
        auto& rec = survivor.record("zqv2");
        if (last == 0 && rec.data.empty()) continue;  // killed before the first write completed
        ASSERT_TRUE(rec.data.count("n")) << "the record was lost";
        std::int64_t got = std::stoll(rec.data.at("n"));
        // The rename may have happened just before the kill, the report not yet.
        ASSERT_TRUE(got == last || got == last + 1) << "read write " << got << ", last completed " << last;
        unreported += got == last + 1;
        last = got;
        ASSERT_EQ(rec.data.at("body"), bodyOf(got));
        for (const auto& e : fs::directory_iterator(save))
            ASSERT_EQ(e.path().filename().string(), "zqv2.json") << "no temporary or set-aside file stays";
    }
    std::cout << "kill test: one write takes " << writeUs << " us; " << last << " writes completed, " << leftTemporary
              << " kills left a temporary file (removed at the next start), " << unreported
              << " came between the rename and its report\n";
}

}  // namespace
