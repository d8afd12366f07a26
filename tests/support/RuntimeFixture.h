#pragma once
// The runtime of a test, on the virtual clock, over a save folder that outlives it: the options
// of every start, restarts over the same folder, and a reset of what outlives a runtime.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/Runtime.h"
#include "support/TempDir.h"
#include "support/Tester.h"

namespace testsupport {

// The options of a test's runtime: the virtual clock at START_MS, and art only when asked.
inline rt::RuntimeOptions testOptions(bool loadArt = false) {
    rt::RuntimeOptions o;
    o.loadArt = loadArt;
    o.clockStart = START_MS;
    return o;
}

class RuntimeTest : public ::testing::Test, protected Tester {
protected:
    void SetUp() override { boot(); }
    void TearDown() override { shutdown(); }

    // The options of every start (testOptions over the save folder).
    virtual rt::RuntimeOptions options();
    // Settings and platform facts of every start, before the test or the app makes anything.
    virtual void configure(rt::Runtime&) {}
    // Clears what outlives a runtime (the game's singletons), before the runtime goes.
    virtual void resetSingletons() {}

    // Starts a runtime with options(), its wall clock at `wallMs` when given; clears the log.
    void boot(std::optional<std::int64_t> wallMs = std::nullopt);
    // The app goes away as a crash would leave it: only what was stored remains.
    void shutdown();
    // The app again over the same save folder.
    void restart(std::optional<std::int64_t> wallMs = std::nullopt) {
        shutdown();
        boot(wallMs);
    }
    // A first start: an empty save folder.
    void freshStart(std::optional<std::int64_t> wallMs = std::nullopt);

    // Loads art from a JSON text and fails the test on any problem.
    void art(const std::string& json);
    rt::Runtime& rt() { return *runtime; }

    TempDir save;
    std::unique_ptr<rt::Runtime> runtime;
};

}  // namespace testsupport
