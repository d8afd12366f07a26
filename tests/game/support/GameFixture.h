#pragma once
// The runtime fixture with the game's data and art, which resets the game's singletons
// whenever the app goes.
#include <cstdint>

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "support/RuntimeFixture.h"

namespace game_test {

constexpr std::int64_t T0 = testsupport::START_MS;
constexpr std::int64_t MINUTE = 60'000;
constexpr std::int64_t PERIOD = 20 * MINUTE;  // the wait for a life to come back

class GameTest : public testsupport::RuntimeTest {
protected:
    rt::RuntimeOptions options() override {
        rt::RuntimeOptions o = RuntimeTest::options();
        o.dataDir = CATGAME_DATA_DIR;
        o.loadArt = true;
        return o;
    }
    void resetSingletons() override {
        GameSingleton::resetForTests();
        Localise::resetForTests();  // and the language list
    }
};

}  // namespace game_test
