#pragma once
// A fresh runtime with the game's art and language, the game state, and a stand-in for the
// shell's screen host and its ad notices, so that screens can be driven one by one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "OfflineTimerSystem/OfflineTimer.h"
#include "comms/GameSingleton.h"
#include "display/ContentLoader.h"
#include "game/support/GameFixture.h"
#include "levels/EpisodeInfo.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"
#include "support/EventWatcher.h"

namespace scr_test {

using game_test::PERIOD;
using game_test::T0;

// Episodes of the tests: one level class each, tap budgets 20, 30, ...
std::string episodesXml(int count, const char* level = "scr_TestLevel");

class ScreensTest : public game_test::GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void loadEpisodes(int count, const std::vector<bool>& open = {});
    // The shell's stand-in: a screen host on the stage that follows "CHANGE_SCREEN".
    void hostScreens();
    rt::DisplayObject* shownScreen() const { return host ? host->content() : nullptr; }
    template <class T> T* shown() const { return dynamic_cast<T*>(shownScreen()); }
    // The HUD as the shell makes it.
    ClickText* makeHud();
    // The shell's own ad-notice work: adLoaded, the failure box, the busy indicator.
    void shellAdNotices();
    void setAds(rt::SimulatedAds::Mode m);
    // The reward the platform gives for a placement.
    void setReward(const char* placement, const std::string& amount);
    // The stand-in shell: a screen host, the HUD (hidden) and the ad notices.
    void standInShell() {
        hostScreens();
        makeHud();
        shellAdNotices();
    }
    rt::SimulatedAds& ads() { return *runtime->platform().ads; }

    std::vector<GenericPopup*> popups() const;
    std::string popupText(int i = -1) const;
    std::string popupTitle(int i = -1) const;

    // Bus events seen since the last clear.
    int count(const std::string& type) const { return events.count(type); }
    void clearSeen() { events.clear(); }

    static std::string text(const char* id) { return Localise::getText(id); }
    static std::string classNameOf(const rt::DisplayObject* o) {
        auto id = o ? rt::classOfObject(o) : nullptr;
        return id ? id->name : (o ? o->className() : "");
    }
    std::string shownName() const { return classNameOf(shownScreen()); }

    GameSingleton* gs = nullptr;
    std::shared_ptr<ContentLoader> host;
    std::shared_ptr<ClickText> hud;
    testsupport::EventWatcher events;
    std::vector<std::string>& seen = events.seen;
    std::string saveDir = save.path();
    rt::Object shellToken;  // owner of the stand-in's listeners
};

}  // namespace scr_test
