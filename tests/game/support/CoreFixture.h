#pragma once
// A fresh runtime with the game's data and art, the shell started through the registry,
// and small level scenes of our own for the flow tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "comms/GameSingleton.h"
#include "game/support/GameFixture.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"
#include "shell/Main.h"
#include "support/EventWatcher.h"
#include "support/TempDir.h"

namespace core_test {

using game_test::T0;

// A level scene for the tests: a full-stage backdrop (taps on it are misses) and the cat, a
// button named "catBtn" at (600, 300) that makes the standard find.
class core_TestLevel : public rt::MovieClip {
public:
    core_TestLevel();
    rt::SimpleButton* catBtn = nullptr;
    int finds = 0;

private:
    void onCat(rt::Event& e);
};
// Two more classes of the same kind, so that an order of levels can be told apart.
class core_TestLevelB : public core_TestLevel {};
class core_TestLevelC : public core_TestLevel {};

// Episodes of the given sizes, each level one of the three test classes in turn; the
// first level of every episode has the hint "68", the others none unless allHints.
std::string testEpisodes(const std::vector<int>& sizes, bool allHints = false, int taps = 20);

// A copy of the game's data folder, for tests that damage it.
void copyDataDir(const testsupport::TempDir& to);

// A test over its own copy of the game's data folder, `data`: a test damages it in SetUp before
// Base::SetUp starts the runtime over it.
template <class Base> class OwnDataTest : public Base {
protected:
    OwnDataTest() { copyDataDir(data); }
    rt::RuntimeOptions options() override {
        auto o = Base::options();
        o.dataDir = data.path();
        return o;
    }
    testsupport::TempDir data;
};

class CoreTest : public game_test::GameTest {
protected:
    void resetSingletons() override;

    // restart(): drops the game and starts a new runtime over the same save folder.
    // Makes the shell; `accept` taps the EULA's accept button when it shows; `toHome` runs the
    // boot screen to its end (5 s) so that every data file has been read.
    void startApp(bool accept = true, bool toHome = true);
    // Replaces the episode list with test episodes.
    void useEpisodes(const std::vector<int>& sizes, bool allHints = false, int taps = 20);

    void tap(double x, double y) { runtime->tap(x, y); }
    // Taps the object at this path under the stage (or under the shell), as tapOn does.
    void tapPath(const std::string& path);
    void tapCat();                  // the cat of the level shown
    void miss() { tap(300, 400); }  // the level's backdrop

    Main* shell() const { return dynamic_cast<Main*>(runtime->root()); }
    GameSingleton& game() const { return *GameSingleton::getInstance(); }
    rt::DisplayObject* screen() const;  // what the shell's screen host shows
    std::string screenName() const;
    core_TestLevel* level() const;  // the test level inside GameScreen
    std::string hudText(const char* field) const;
    int hudFrame(const char* clip) const;
    nlohmann::json stored(const std::string& key, const std::string& record = "zqv2");
    int count(const std::string& busEvent) const;
    bool logHas(const std::string& fragment) const { return rt::Log::get().contains(fragment); }

    testsupport::EventWatcher bus;
    std::vector<std::string>& seen = bus.seen;  // bus events, in order

private:
    void watchBus();
};

}  // namespace core_test
