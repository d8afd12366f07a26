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

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"
#include "support/TempDir.h"
#include "support/Tester.h"

namespace svc_test {

constexpr std::int64_t T0 = testsupport::START_MS;
constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t PERIOD = 20 * MINUTE;
constexpr const char* API_KEY = "abc0123456789abcdef0123456789abcdef";

class ServicesTest : public ::testing::Test, protected testsupport::Tester {
protected:
    void SetUp() override {
        boot(T0);
    }
    void TearDown() override {
        shutdown();
    }

    virtual bool loadArt() const { return false; }
    // Settings and platform facts of every launch, before any service is made.
    virtual void configure(rt::Runtime& r) {}

    void boot(std::int64_t wallMs) {
        rt::RuntimeOptions o;
        o.dataDir = CATGAME_DATA_DIR;
        o.saveDir = saveDir;
        o.clockStart = wallMs;
        o.loadArt = loadArt();
        runtime = std::make_unique<rt::Runtime>(o);
        rt::Log::get().clear();
        configure(*runtime);
    }
    // The app goes away as a crash would leave it: only what was stored remains.
    void shutdown() {
        if (!runtime) return;
        GameSingleton::resetForTests();
        Localise::resetForTests();
        runtime.reset();
    }
    void restart(std::int64_t wallMs) {
        shutdown();
        boot(wallMs);
    }
    // A first start: an empty save folder.
    void freshStart(std::int64_t wallMs) {
        shutdown();
        std::filesystem::remove_all(saveDir);
        std::filesystem::create_directories(saveDir);
        boot(wallMs);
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

    testsupport::TempDir saveFolder;
    const std::string saveDir = saveFolder.path();
    std::unique_ptr<rt::Runtime> runtime;
};

}  // namespace svc_test
