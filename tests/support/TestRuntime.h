#pragma once
// A fresh runtime per test, on the virtual clock, with a temporary save folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/Runtime.h"
#include "support/Tester.h"

namespace testing_rt {

inline rt::RuntimeOptions testOptions(bool loadArt = false) {
    rt::RuntimeOptions o;
    o.loadArt = loadArt;
    o.clockStart = testsupport::START_MS;
    return o;
}

class RuntimeTest : public ::testing::Test, protected testsupport::Tester {
protected:
    void SetUp() override {
        runtime = std::make_unique<rt::Runtime>(options());
        rt::Log::get().clear();
    }
    void TearDown() override { runtime.reset(); }
    virtual rt::RuntimeOptions options() { return testOptions(); }
    // Loads art from a JSON text and fails the test on any problem.
    void art(const std::string& json) {
        auto problems = runtime->art().loadText(json, "test.json");
        for (auto& p : problems) ADD_FAILURE() << p;
    }
    rt::Runtime& rt() { return *runtime; }
    std::unique_ptr<rt::Runtime> runtime;
};

}  // namespace testing_rt
