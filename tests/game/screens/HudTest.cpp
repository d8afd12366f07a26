// The in-game HUD: counts, tap warning, hint controls and the rewarded offer for taps.
#include "game/support/ScreensFixture.h"

#include <functional>

#include "events/GameEvent.h"

using namespace scr_test;
using Mode = rt::SimulatedAds::Mode;

namespace {
class HudTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        standInShell();
        loadEpisodes(2, {true, true});
        gs->startFromEpisode(1);
        advance(20);
        hud->visible = true;
    }
    // The HUD with `taps` left, once its offer (if any) has faded in.
    void showTapsLeft(int taps) {
        gs->clickCount = taps;
        hud->updateAllFields();
        advance(600);
    }
    // The offer as a player sees it.
    bool offerShown() const { return hud->adButtonShowing && hud->ad_btn->visible && hud->ad_btn->onStage(); }
};
}  // namespace

TEST_F(HudTest, WarningAndOfferFollowTheTapsLeftAndTheVideo) {
    struct Case {
        int taps;
        bool video;
        int iconFrame;
        bool offer;
    } cases[] = {
        {6, true, 1, false},  {5, true, 2, true},   {0, true, 2, true},   {-1, true, 2, true},
        {6, false, 1, false}, {5, false, 2, false}, {1, false, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("taps " + std::to_string(c.taps) + (c.video ? " with" : " without") + " a video");
        hud->hideAdButton();
        gs->adLoaded = c.video;
        showTapsLeft(c.taps);
        EXPECT_EQ(hud->clicksCount->text(), std::to_string(c.taps));
        EXPECT_EQ(hud->tap_icon->currentFrame(), c.iconFrame);
        EXPECT_EQ(offerShown(), c.offer);
        EXPECT_EQ(hud->reward_amount->visible && !hud->reward_amount->text().empty(), c.offer);
        EXPECT_DOUBLE_EQ(hud->adButtonDisplay->alpha, c.offer ? 1.0 : 0.0);
        if (c.offer) {
            EXPECT_EQ(hud->reward_amount->text(), "+1");
        }
    }
}

TEST_F(HudTest, RefreshWhileUpOnlyRelabelsAndHideWhileWithdrawnDoesNothing) {
    showTapsLeft(4);
    ASSERT_TRUE(offerShown());
    setReward("Tap", "7");
    hud->updateAllFields();
    EXPECT_EQ(hud->reward_amount->text(), "+7");
    EXPECT_DOUBLE_EQ(hud->adButtonDisplay->alpha, 1.0) << "no second fade";
    EXPECT_EQ(rt::Tween::activeCount(), 0);

    showTapsLeft(9);
    EXPECT_FALSE(hud->adButtonShowing);
    EXPECT_DOUBLE_EQ(hud->adButtonDisplay->alpha, 0.0);
    hud->hideAdButton();
    EXPECT_EQ(rt::Tween::activeCount(), 0) << "withdrawn: no fade runs";
}

TEST_F(HudTest, HintControlsGoTogether) {
    rt::DisplayObject* five[] = {hud->hintCount, hud->hint_bg, hud->hint_icon, hud->buy_hint_btn, hud->hint_btn};
    hud->disableHints();
    for (auto* o : five) EXPECT_FALSE(o->visible) << o->name;
    hud->enableHints();
    for (auto* o : five) EXPECT_TRUE(o->visible) << o->name;
}

TEST_F(HudTest, TapWithoutVideoAnyMoreGivesExactlyOneTap) {
    showTapsLeft(3);
    ads().setMode(Mode::NONE);
    advance(1);
    ASSERT_FALSE(gs->adLoaded);
    tapOn(hud->ad_btn);
    EXPECT_EQ(gs->clickCount, 4);
    EXPECT_FALSE(hud->adButtonShowing);
    EXPECT_TRUE(ads().shown().empty());
    EXPECT_EQ(count(GameEvent::GAME_END), 0);
}

TEST_F(HudTest, RewardForTapsAddsItsAmountAndResumes) {
    setReward("Tap", "10");
    showTapsLeft(3);
    clearSeen();
    tapOn(hud->ad_btn);
    EXPECT_EQ(count(GameEvent::GAME_END), 1) << "the game ends while the video plays";
    EXPECT_EQ(ads().shown(), std::vector<std::string>{"Tap"});
    EXPECT_TRUE(hud->inAdExchange());
    advance(4000);
    EXPECT_EQ(gs->clickCount, 13);
    EXPECT_EQ(hud->tap_icon->currentFrame(), 1);
    EXPECT_FALSE(hud->adButtonShowing);
    EXPECT_FALSE(hud->inAdExchange());
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
}

TEST_F(HudTest, RewardOfAnotherKindOrWithoutANumberAddsNothing) {
    struct Case {
        std::optional<std::string> placement;
        std::string amount;
    } cases[] = {
        {"Life", "10"}, {"Tap", "ten"}, {"Tap", "-4"}, {"Tap", "3.5"}, {"Tap", "99999999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement.value_or("?") + " " + c.amount);
        setReward("Tap", c.amount);
        ads().setRewardedPlacementOverride(c.placement);
        showTapsLeft(2);
        clearSeen();
        tapOn(hud->ad_btn);
        advance(4000);
        EXPECT_EQ(gs->clickCount, 2);
        EXPECT_FALSE(hud->inAdExchange());
        EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    }
}

TEST_F(HudTest, ShowFailureResumesAfterTheAlertIsClosed) {
    for (bool capped : {false, true}) {
        SCOPED_TRACE(capped ? "placement capped" : "the show fails");
        if (capped) {
            ads().setMode(Mode::AVAILABLE);
            rt::AdPlacement tap;
            tap.name = "Tap";
            tap.capped = true;
            ads().setPlacement(tap);
        } else {
            ads().setMode(Mode::FAIL);  // still "available": the show itself fails
        }
        showTapsLeft(5);
        clearSeen();
        tapOn(hud->ad_btn);
        advance(10);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popupText(), text("25"));
        EXPECT_FALSE(hud->adButtonShowing);
        EXPECT_EQ(count(GameEvent::GAME_END), 1);
        EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
        tapOn(popups()[0]->ok_btn);
        advance(99);
        EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
        advance(1);
        EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    }
}

// A video closed without reward ends the exchange; a later reward of another screen
// does not start play again.
TEST_F(HudTest, VideoClosedWithoutRewardEndsTheExchange) {
    showTapsLeft(2);
    ads().setCloseWithoutReward(true);
    clearSeen();
    tapOn(hud->ad_btn);
    advance(4000);
    EXPECT_FALSE(hud->inAdExchange());
    EXPECT_FALSE(hud->adButtonShowing);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);

    ads().setCloseWithoutReward(false);
    RewardedVideo other(RewardedVideo::HOME_TV, &shellToken);
    other.onRewarded = [](const RewardNotice&) {};
    other.request(false);
    advance(4000);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    EXPECT_EQ(gs->clickCount, 2);
}

// The level may be left while its video plays; the game then does not begin anywhere else.
TEST_F(HudTest, ExchangeThatOutlivesItsLevelBeginsNoGame) {
    struct Case {
        const char* what;
        std::function<void()> leave;
    } cases[] = {
        {"menu", [this] { gs->changeScreenTo("MenuScreen"); }},
        {"taps finished", [this] { gs->taps_finish_popup_visible = true; }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        gs->taps_finish_popup_visible = false;
        gs->startFromEpisode(1);
        advance(20);
        showTapsLeft(2);
        tapOn(hud->ad_btn);
        ASSERT_TRUE(hud->inAdExchange());
        c.leave();
        clearSeen();
        advance(4000);
        EXPECT_FALSE(hud->inAdExchange());
        EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
    }
}
