#include "support/RuntimeFixture.h"

#include <filesystem>

namespace testsupport {

rt::RuntimeOptions RuntimeTest::options() {
    rt::RuntimeOptions o = testOptions();
    o.saveDir = save.path();
    return o;
}

void RuntimeTest::boot(std::optional<std::int64_t> wallMs) {
    rt::RuntimeOptions o = options();
    if (wallMs) o.clockStart = *wallMs;
    runtime = std::make_unique<rt::Runtime>(o);
    rt::Log::get().clear();
    configure(*runtime);
}

void RuntimeTest::shutdown() {
    if (!runtime) return;
    resetSingletons();
    runtime.reset();
}

void RuntimeTest::freshStart(std::optional<std::int64_t> wallMs) {
    shutdown();
    std::filesystem::remove_all(save.path());
    std::filesystem::create_directories(save.path());
    boot(wallMs);
}

void RuntimeTest::art(const std::string& json) {
    for (auto& p : runtime->art().loadText(json, "test.json")) ADD_FAILURE() << p;
}

}  // namespace testsupport
