// The home screen: play, shop, settings, the video for hints and the idle cat.
#include "game/support/ScreensFixture.h"

#include "events/ScreenEvent.h"
#include "screens/HomeScreen.h"
#include "screens/MenuScreen.h"

using namespace scr_test;

namespace {
class HomeScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        standInShell();
        loadEpisodes(2, {true, true});
    }
    // Builds the screen by a regular screen change and returns the one now shown. After leaving
    // the screen, a test has to call it again and use the new pointer.
    HomeScreen* home() {
        gs->changeScreenTo("HomeScreen");
        return shown<HomeScreen>();
    }
    void rewardHomeTV(const std::string& amount) { setReward("HomeTV", amount); }
};
}  // namespace

TEST_F(HomeScreenTest, RewardedHintsAddTheirAmountOnEveryVideo) {
    gs->setHintCount(5);
    HomeScreen* h = home();
    ASSERT_TRUE(h->play_ad_btn->visible);
    // The amount is set after the screen was built and still counts, so it is not fixed at build
    // time as the offer itself is.
    rewardHomeTV("2");
    tapOn(h->ad_btn);
    EXPECT_EQ(ads().shown().back(), "HomeTV");
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 7);
    EXPECT_EQ(hud->hintCount->text(), "7");
    ASSERT_EQ(popups().size(), 1u);
    // The translated message contains a "1" in place of the amount, which is swapped for the real
    // number: here it becomes "2".
    EXPECT_EQ(popupText(), GameSingleton::strReplace(text("29"), "1", "2"));
    EXPECT_EQ(popupTitle(), rt::upperCase(text("28")));
    tapOn(popups()[0]->ok_btn);

    tapOn(h->ad_btn);
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 9) << "a second video on the same visit";
    tapOn(popups()[0]->ok_btn);

    // Text that is no number counts as 0: the hints stay at 9, yet the message still appears and
    // names 0.
    rewardHomeTV("lots");
    tapOn(h->ad_btn);
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 9);
    EXPECT_EQ(popupText(), GameSingleton::strReplace(text("29"), "1", "0"));
    tapOn(popups()[0]->ok_btn);

    // The video now reports a reward for another placement. That is ignored altogether, without
    // even a message.
    ads().setRewardedPlacementOverride(std::string("Life"));
    tapOn(h->ad_btn);
    advance(3100);
    EXPECT_EQ(gs->hintCount(), 9);
    EXPECT_TRUE(popups().empty());
}

TEST_F(HomeScreenTest, NoVideoAtBuildTimeMeansNoOfferForTheVisit) {
    setAds(rt::SimulatedAds::Mode::NONE);
    HomeScreen* h = home();
    EXPECT_FALSE(h->play_ad_btn->visible);
    // A video that turns up later does not bring the offer back, because the screen decided on it
    // when it was built.
    setAds(rt::SimulatedAds::Mode::AVAILABLE);
    tapOn(h->ad_btn);
    EXPECT_TRUE(ads().shown().empty());
}

TEST_F(HomeScreenTest, PlayJumpsTheCatAndOpensTheMenuASecondLater) {
    HomeScreen* h = home();
    clearSeen();
    tapOn(h->play_btn);
    tapOn(h->play_btn);
    EXPECT_EQ(count(ScreenEvent::MEOW), 1) << "the second tap does nothing";
    EXPECT_FALSE(h->cat_idle->visible);
    EXPECT_TRUE(h->cat_jump->isPlaying());
    // Pins the delay to the millisecond: at 999 the home screen is still up, and one more opens
    // the menu.
    advance(999);
    EXPECT_EQ(shown<HomeScreen>(), h);
    advance(1);
    EXPECT_NE(shown<MenuScreen>(), nullptr);

    // The timer outlives its screen, but a level started meanwhile is left alone.
    h = home();
    tapOn(h->play_btn);
    gs->startFromEpisode(0);
    // Lets the timer run out over the started level. It must not replace the game with the menu.
    advance(1000);
    EXPECT_EQ(shownName(), "GameScreen");
}

TEST_F(HomeScreenTest, SettingsWithoutAMeowAndTheShopWithOne) {
    HomeScreen* h = home();
    clearSeen();
    tapOn(h->settings_btn);
    EXPECT_EQ(shownName(), "SettingsScreen");
    EXPECT_EQ(count(ScreenEvent::MEOW), 0);
    h = home();
    tapOn(h->store_btn);
    EXPECT_EQ(shownName(), "StoreScreen");
    EXPECT_EQ(count(ScreenEvent::MEOW), 1);
}

TEST_F(HomeScreenTest, IdleCatNeverRepeatsAPose) {
    HomeScreen* h = home();
    // With a single frame there would be no other pose to choose, and the loop below could not
    // hold.
    ASSERT_GE(h->cat_idle->totalFrames(), 2);
    int last = h->cat_idle->currentFrame();
    for (int i = 0; i < 30; ++i) {
        // Every tap is compared with the pose just before it, so a pose may come back later but
        // never twice in a row.
        tapOn(h->cat_idle);
        EXPECT_NE(h->cat_idle->currentFrame(), last);
        last = h->cat_idle->currentFrame();
    }
}

TEST_F(HomeScreenTest, SocialPageThatCannotOpenSaysSo) {
    HomeScreen* h = home();
    tapOn(h->like);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popupText(), text("248"));
    EXPECT_EQ(popupTitle(), text("22"));
    tapOn(popups()[0]->ok_btn);
    // Without this setting there was no page to open and the tap ended in a message. With it, the
    // same button hands the address to the device.
    runtime->settings().set("social_page_url", "https://example.org/cats");
    tapOn(h->like);
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(runtime->platform().device->opened.back(), "https://example.org/cats");
}
