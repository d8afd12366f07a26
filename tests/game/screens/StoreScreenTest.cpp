// The shop screen and its rewarded video for hints.
#include "game/support/ShopFixture.h"

#include "analytics/ZefAnalytics.h"
#include "game/support/AnalyticsServer.h"
#include "screens/StoreScreen.h"

using namespace shop_test;

namespace {
// Each test opens the shop through the game's own screen change, taps the hint tile and lets
// simulated time carry the video to its end. Two things matter about the tile: whether it is
// armed, so that a tap does something, and whether it waits for a reward.
class StoreScreenTest : public ShopTest {
protected:
    // Each call is a new arrival at the shop, which sets the tile up again; the tests also use it
    // to leave a disarmed tile behind.
    StoreScreen* store() {
        gs->changeScreenTo("StoreScreen");
        return shown<StoreScreen>();
    }
    // Sets what the next video pays. The amount is text, as the placement carries it, and must be
    // set before the tap.
    void reward(const std::string& amount) {
        rt::AdPlacement p;
        p.name = "DefaultRewardedVideo";
        p.rewardAmount = amount;
        ads().setPlacement(p);
    }
    rt::TextField* tileText(StoreScreen* s, const char* name) { return s->hints_ad->child<rt::TextField>(name); }
};
}  // namespace

TEST_F(StoreScreenTest, ArrivalArmsOrDimsTheTile) {
    struct Case {
        rt::SimulatedAds::Mode mode;
        bool adLoaded;
        bool armed;
        double alpha;
    };
    // The mode alone decides whether the tile is armed; adLoaded then only decides its brightness.
    // Full alpha needs both, so an armed tile may still be dim, as in the second case.
    const Case cases[] = {
        {rt::SimulatedAds::Mode::AVAILABLE, true, true, 1.0},
        {rt::SimulatedAds::Mode::AVAILABLE, false, true, 0.5},
        {rt::SimulatedAds::Mode::NONE, false, false, 0.5},
        {rt::SimulatedAds::Mode::NONE, true, false, 0.5},
    };
    std::string artTitle;
    {
        auto drawn = rt::make<StoreScreen>();  // not on the stage: not built
        // Taken from a screen that was never built, so this is the art's own title, which an
        // unarmed tile must still show.
        artTitle = tileText(drawn.get(), "title_text")->text();
        EXPECT_FALSE(drawn->tileArmed());
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + (c.adLoaded ? " loaded" : " not loaded"));
        ads().setMode(c.mode);
        advance(1);
        // Set after the clock has moved on from the mode change, so that the case's own value is
        // in force on arrival.
        gs->adLoaded = c.adLoaded;
        StoreScreen* s = store();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->txt->text(), text("10"));
        EXPECT_EQ(s->tileArmed(), c.armed);
        EXPECT_DOUBLE_EQ(s->hints_ad->alpha, c.alpha);
        EXPECT_EQ(tileText(s, "title_text")->text(), c.armed ? text("28") : artTitle);
        if (c.armed) {
            EXPECT_EQ(tileText(s, "watchad_text")->text(), text("7"));
            ASSERT_TRUE(s->hints_ad_item);
            EXPECT_EQ(s->hints_ad_item->id, "ad_1");
            EXPECT_EQ(s->hints_ad_item->itemType, "ad");
        }
    }
}

// Without a video the tile keeps what its art shows: the language's own "Free Hint" and "Watch Ad".
TEST_F(StoreScreenTest, TheTileWithoutAVideoShowsTheLanguagesTexts) {
    ads().setMode(rt::SimulatedAds::Mode::NONE);
    for (const char* lang : {"en", "de", "ja"}) {
        SCOPED_TRACE(lang);
        Localise::changeLanguage(lang);
        // The new language needs time to load; the shop is opened only once it is ready.
        advance(50);
        ASSERT_TRUE(Localise::ready);
        StoreScreen* s = store();
        ASSERT_NE(s, nullptr);
        ASSERT_FALSE(s->tileArmed());
        // The expected text is looked up in the language now in force, so the check follows the
        // loop.
        EXPECT_EQ(tileText(s, "title_text")->text(), text("28"));
        EXPECT_EQ(tileText(s, "watchad_text")->text(), text("7"));
        // Leaves the shop, so the next language meets a newly opened one.
        gs->changeScreenTo("HomeScreen");
    }
}

// Follows the count through two videos with different amounts: 4 + 10 = 14, then 14 + 2 = 16. The
// second would not start if the first reward had not armed the tile again.
TEST_F(StoreScreenTest, EveryRewardAddsItsAmountAndReArmsTheTile) {
    gs->setHintCount(4);
    reward("10");
    StoreScreen* s = store();
    ASSERT_TRUE(s->tileArmed());
    tapOn(s->hints_ad);
    EXPECT_EQ(ads().shown().back(), "DefaultRewardedVideo");
    EXPECT_TRUE(s->waitingForReward());
    EXPECT_FALSE(s->tileArmed());
    tapOnUnchecked(s->hints_ad);  // waiting: no second video
    EXPECT_EQ(ads().shown().size(), 1u);

    // Long enough for the simulated video to end and pay its reward.
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 14);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popupText(), "10 Hint added");
    EXPECT_EQ(popupTitle(), "FREE HINT");
    EXPECT_EQ(hud->hintCount->text(), "14");
    EXPECT_TRUE(s->tileArmed());
    // The popup must go before the tile can be tapped again.
    tapOn(popups()[0]->ok_btn);

    reward("2");
    tapOn(s->hints_ad);
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 16);
    EXPECT_EQ(popupText(), "2 Hint added");
    EXPECT_EQ(ads().shown().size(), 2u);
}

// An armed tile without a loaded video answers with an apology and starts nothing. The second
// round shows that the first tap neither disarmed the tile nor left it waiting.
TEST_F(StoreScreenTest, WithoutALoadedVideoEveryTapSaysSorry) {
    gs->adLoaded = false;
    StoreScreen* s = store();
    ASSERT_TRUE(s->tileArmed());
    for (int i = 1; i <= 2; ++i) {
        tapOn(s->hints_ad);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popupText(), StoreScreen::NO_AD_TEXT);
        EXPECT_EQ(popupTitle(), "Sorry");
        EXPECT_DOUBLE_EQ(s->hints_ad->alpha, 0.5);
        EXPECT_TRUE(s->tileArmed());
        tapOn(popups()[0]->ok_btn);
    }
    EXPECT_TRUE(ads().shown().empty());
    EXPECT_FALSE(s->waitingForReward());
}

TEST_F(StoreScreenTest, ARewardOfAnotherPlacementOrWithoutDataGrantsNothing) {
    gs->setHintCount(3);
    StoreScreen* s = store();
    // The video now reports its reward for a placement other than the shop's. The wait ends, but
    // the count stays at 3 and no popup comes.
    ads().setRewardedPlacementOverride(std::string("Hint"));
    tapOn(s->hints_ad);
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 3);
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(s->tileArmed());  // stays disarmed until the screen is left
    EXPECT_FALSE(s->waitingForReward());

    // A failed show: the shell's alert, the tile still disarmed.
    ads().setRewardedPlacementOverride(std::nullopt);
    ads().setMode(rt::SimulatedAds::Mode::FAIL);
    // Arriving again arms the tile that the ignored reward had left disarmed; without this the
    // next tap would show nothing.
    s = store();
    tapOn(s->hints_ad);
    advance(100);
    EXPECT_EQ(popupText(), text("25"));
    EXPECT_FALSE(s->tileArmed());
    EXPECT_EQ(gs->hintCount(), 3);
}

TEST_F(StoreScreenTest, HomeLeadsBackAndALeftScreenGrantsNothing) {
    gs->setHintCount(1);
    StoreScreen* s = store();
    tapOn(s->hints_ad);
    tapOnUnchecked(s->home_btn);  // the video takes the tap
    EXPECT_EQ(shownName(), "StoreScreen");
    // The running video blocks taps, not screen changes made by code, so the shop can go while its
    // reward is still due.
    gs->changeScreenTo("HomeScreen");  // the screen left all the same
    EXPECT_EQ(shownName(), "HomeScreen");
    // The count must stay at 1: a reward that arrives without its screen is dropped and not added
    // later.
    advance(3100);  // the video rewards after the shop has gone
    EXPECT_EQ(gs->hintCount(), 1);
    EXPECT_TRUE(popups().empty());
}

TEST_F(StoreScreenTest, AnalyticsReportsTheAmountAndTheCountBefore) {
    svc_test::AnalyticsServer server;
    // The address and key are in the settings before the analytics object is made, and its first
    // work is settled before the shop opens.
    runtime->settings().set("analytics_base_url", server.base());
    runtime->settings().set("analytics_api_key", "test-key");
    gs->analytics = std::make_shared<ZefAnalytics>();
    runtime->scheduler().settle();
    advance(10);
    gs->setHintCount(5);
    reward("3");
    tapOn(store()->hints_ad);
    advance(3100);
    runtime->scheduler().settle();
    advance(10);
    auto hints = server.events("Hints");
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].field("param1"), "Earned");
    EXPECT_EQ(hints[0].field("param14"), "3");
    // The count before the reward: 5 and not 8, although 3 hints were added.
    EXPECT_EQ(hints[0].field("param15"), "5");
    server.stop();
    // The analytics object goes before the last wait, so no request is left running when the test
    // ends.
    gs->analytics.reset();
    runtime->http().waitAll();
}
