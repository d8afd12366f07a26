#pragma once
// A runtime over a save folder that outlives it, so that a test can close the app, move the
// wall clock on and start it again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "game/support/GameFixture.h"

namespace svc_test {

using game_test::MINUTE;
using game_test::PERIOD;
using game_test::T0;
constexpr const char* API_KEY = "abc0123456789abcdef0123456789abcdef";

// boot(wallMs), shutdown(), restart(wallMs) and freshStart(wallMs) start and end the app;
// configure(runtime) gives the settings and platform facts of every launch.
class ServicesTest : public game_test::GameTest {
protected:
    virtual bool loadArt() const { return false; }
    rt::RuntimeOptions options() override {
        rt::RuntimeOptions o = GameTest::options();
        o.loadArt = loadArt();
        return o;
    }

    std::int64_t now() const { return rt::wallTimeMs(); }

    // Runs the loop (virtual time and answers from worker threads) until pred holds.
    bool waitUntil(const std::function<bool()>& pred, int realMs = 8000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
        while (std::chrono::steady_clock::now() < end) {
            runtime->advance(10);
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    // Lets every request in flight end and runs what it handed back.
    void settle(int rounds = 5) {
        for (int i = 0; i < rounds; ++i) {
            runtime->advance(10);
            runtime->scheduler().settle();
        }
    }

    // Every byte the app has stored.
    std::string savedBytes() const {
        std::string all;
        for (auto& e : std::filesystem::recursive_directory_iterator(saveDir)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            all += ss.str();
        }
        return all;
    }

    const std::string saveDir = save.path();
};

}  // namespace svc_test
