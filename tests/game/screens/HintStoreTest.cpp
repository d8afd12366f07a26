// The hint shop overlay as the shell opens and closes it during play.
#include "comms/Store_Item_Display.h"
#include "display/ContentLoader.h"
#include "events/GameEvent.h"
#include "game/support/MoreFixture.h"
#include "screens/ClickText.h"
#include "screens/GenericPopup.h"
#include "screens/HintStoreScreen.h"

namespace more_test {
namespace {

using State = HintStoreScreen::TileState;

// Opens the hint shop over a running level and follows its single video tile from arrival to
// closing. The tile's state is settled when the shop opens: ARMED takes a tap, WAITING lasts while
// a video is out, and DEAD stays so for the rest of the visit. A reward counts only if it carries
// the shop's own placement and the shop is still open to receive it. Opening pauses play and hides
// the scene, and closing undoes both. Tests set up the simulated ads before opening the shop when
// the arrival state matters.
class HintStoreTest : public MoreTest {
protected:
    // Plays into the first level of the tutorial, whose first level has a hint.
    void play(const std::vector<int>& sizes = {2}) {
        startWith(sizes);
        game().startFromEpisode(0);
        advance(50);
        ASSERT_NE(level(), nullptr);
    }
    // Looks the shop up by name on every call. The result is null once the shop is closed, which
    // is how the tests tell that it has gone.
    HintStoreScreen* shop() const { return dynamic_cast<HintStoreScreen*>(shell()->getChildByName("hintStore")); }
    // Takes the player's way in, through the HUD. It therefore works only while the buy button is
    // visible, that is on a level with a hint.
    HintStoreScreen* openByButton() {
        tapOn(game().textField->buy_hint_btn);
        advance(1);
        return shop();
    }
    // Returns nothing because a fatal ASSERT needs a void function. It ends only this helper, not
    // the calling test.
    void tapOk() {
        auto* box = dynamic_cast<GenericPopup*>(runtime->stage().getChildByName(GenericPopup::NAME));
        ASSERT_NE(box, nullptr);
        tapOn(box->ok_btn);
    }
    static double listingAlpha(HintStoreScreen* s) { return s->tile()->listing()->alpha; }
};

// Two dimmings are told apart. The alpha of the tile follows its state, 1 when armed and 0.5 when
// dead, while the alpha of the listing follows adLoaded alone. So "not loaded" gives a full tile
// with a dim listing, and "capped" the reverse.
TEST_F(HintStoreTest, TileOnArrivalFollowsAvailabilityCappingAndAdLoaded) {
    play();
    struct Case {
        const char* name;
        rt::SimulatedAds::Mode mode;
        bool capped;
        bool adLoaded;
        State state;
        double tileAlpha, listingAlpha;
    } cases[] = {
        {"offered", rt::SimulatedAds::Mode::AVAILABLE, false, true, State::ARMED, 1, 1},
        {"capped", rt::SimulatedAds::Mode::AVAILABLE, true, true, State::DEAD, 0.5, 1},
        {"not loaded", rt::SimulatedAds::Mode::AVAILABLE, false, false, State::ARMED, 1, 0.5},
        {"none", rt::SimulatedAds::Mode::NONE, false, false, State::DEAD, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads().setMode(c.mode);
        rt::AdPlacement hint;
        hint.name = "Hint";
        hint.capped = c.capped;
        ads().setPlacement(hint);
        // Time has to pass first, since a change of mode sets adLoaded on its own. The value of
        // the case is written afterwards and so stands when the shop opens.
        advance(5);
        game().adLoaded = c.adLoaded;
        int clicks = game().clickCount;
        HintStoreScreen* s = openByButton();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->txt->text(), Localise::getText("64"));
        EXPECT_FALSE(s->hint_ad_btn->visible);
        ASSERT_NE(s->tile(), nullptr);
        EXPECT_EQ(s->tile()->name, "ad_1");
        EXPECT_EQ(s->tile()->x, 118);
        EXPECT_EQ(s->tile()->y, 184);
        EXPECT_EQ(s->tile()->item->itemType, "ad");
        EXPECT_EQ(s->tileState(), c.state);
        EXPECT_DOUBLE_EQ(s->tile()->alpha, c.tileAlpha);
        EXPECT_DOUBLE_EQ(listingAlpha(s), c.listingAlpha);
        EXPECT_FALSE(shell()->contentLoader->visible);
        tap(400, 400);  // on the overlay: no tap of the scene is counted
        advance(20);
        EXPECT_EQ(game().clickCount, clicks);
        // Closing here gives each case a newly built tile, and also checks that the scene, hidden
        // behind the shop, comes back.
        tapOn(s->close_btn);
        advance(20);
        EXPECT_EQ(shop(), nullptr);
        EXPECT_TRUE(shell()->contentLoader->visible);
    }
}

TEST_F(HintStoreTest, CappedTileTakesNoTapEvenWhenTheCapLifts) {
    play();
    rt::AdPlacement hint;
    hint.name = "Hint";
    hint.capped = true;
    ads().setPlacement(hint);
    HintStoreScreen* s = openByButton();
    ASSERT_EQ(s->tileState(), State::DEAD);
    // The cap is lifted while the shop is open. The tile was judged on arrival and is not judged
    // again, so the tap brings neither a video nor a message.
    hint.capped = false;
    ads().setPlacement(hint);
    tapOn(s->tile());
    advance(100);
    EXPECT_TRUE(ads().shown().empty());
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_EQ(s->tileState(), State::DEAD);
}

TEST_F(HintStoreTest, TapWithoutALoadedAdSaysSorryAndKillsTheTile) {
    play();
    // Only the loaded flag is taken away. A video still counts as available, so the tile arrives
    // armed and the lack is noticed at the tap.
    game().adLoaded = false;
    HintStoreScreen* s = openByButton();
    ASSERT_EQ(s->tileState(), State::ARMED);
    tapOn(s->tile());
    EXPECT_TRUE(ads().shown().empty());
    ASSERT_EQ(popupTexts().size(), 1u);
    EXPECT_EQ(popupTexts()[0], "Sorry|Rewarded Ads are not Available at this moment.\n Please try again in some time.");
    EXPECT_EQ(s->tileState(), State::DEAD);
    EXPECT_DOUBLE_EQ(s->tile()->alpha, 0.5);
    tapOk();
    // A loaded ad does not revive the tile: after the apology it stays dead until the shop is
    // opened again.
    game().adLoaded = true;
    tapOn(s->tile());
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_TRUE(ads().shown().empty());
}

TEST_F(HintStoreTest, RewardOfThreeAddsThreeHintsAndTheTileCanBeTappedAgainAtOnce) {
    play();
    rt::AdPlacement hint;
    hint.name = "Hint";
    // The amount is given as text and has to be turned into a number: "3" must raise the count by
    // 3 and appear in the message.
    hint.rewardAmount = "3";
    ads().setPlacement(hint);
    int before = game().hintCount();
    HintStoreScreen* s = openByButton();
    ASSERT_EQ(s->tileState(), State::ARMED);
    tapOn(s->tile());
    ASSERT_EQ(ads().shown().size(), 1u);
    EXPECT_EQ(ads().shown()[0], "Hint");
    EXPECT_TRUE(busyShown());
    EXPECT_EQ(s->tileState(), State::WAITING);
    tapOnUnchecked(s->tile());  // disarmed while the video plays
    EXPECT_EQ(ads().shown().size(), 1u);
    // Long enough for the video to end and its reward to arrive. The game's count, the HUD text
    // and the tile must then all have changed together.
    advance(5000);
    EXPECT_EQ(game().hintCount(), before + 3);
    EXPECT_EQ(game().textField->hintCount->text(), std::to_string(before + 3));
    ASSERT_EQ(popupTexts().size(), 1u);
    EXPECT_EQ(popupTexts()[0], "FREE HINT|3 Hint added");
    EXPECT_FALSE(busyShown());
    EXPECT_EQ(s->tileState(), State::ARMED);
    tapOk();
    // Only adLoaded is asked at the tap, not availability or capping.
    hint.capped = true;
    ads().setPlacement(hint);
    tapOn(s->tile());
    EXPECT_EQ(ads().shown().size(), 2u);
}

// Both rounds send a made-up notice while the real video still plays. One names the placement
// "Tap" with an amount of 5, the other carries no data. Neither may add hints or open a message.
TEST_F(HintStoreTest, ARewardForAnotherPlacementOrWithoutDataGrantsNothing) {
    play();
    for (bool noData : {false, true}) {
        SCOPED_TRACE(noData ? "no data" : "other placement");
        int before = game().hintCount();
        HintStoreScreen* s = openByButton();
        ASSERT_NE(s, nullptr);
        tapOn(s->tile());
        ASSERT_TRUE(ads().shown().size() >= 1u);
        rt::RewardEvent notice(rt::RewardedVideoAds::REWARDED, noData ? "" : "Tap", "5", !noData);
        ads().dispatchEvent(notice);
        EXPECT_EQ(game().hintCount(), before);
        EXPECT_TRUE(popupTexts().empty());
        // The tile stays in WAITING, since the foreign notice did not bring the reward it waits
        // for.
        EXPECT_EQ(s->tileState(), State::WAITING);
        advance(5000);  // the real notice of the video comes to nobody
        EXPECT_EQ(game().hintCount(), before);
        tapOn(s->close_btn);
        advance(20);
    }
}

TEST_F(HintStoreTest, AShopClosedWhileItsVideoPlaysGrantsNothingLater) {
    play();
    int before = game().hintCount();
    HintStoreScreen* s = openByButton();
    tapOn(s->tile());
    ASSERT_EQ(ads().shown().size(), 1u);
    runtime->back();  // the video takes the key
    EXPECT_NE(shop(), nullptr);
    // Calls the shell directly because the video is in front and a tap on the close button would
    // not reach the shop.
    shell()->handleHintStorePopupClose();  // the shop closed all the same, as on "HINTSTORE_CLOSE"
    advance(20);
    EXPECT_EQ(shop(), nullptr);
    // The video ends with no shop left to take its reward. The hints stay as they were, yet the
    // busy sign must still go away.
    advance(5000);
    EXPECT_EQ(game().hintCount(), before);
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_FALSE(busyShown());
}

TEST_F(HintStoreTest, ClosingShowsTheHintControlsOnlyOnALevelWithAHintAndResumesPlay) {
    play({2});  // the first level has a hint, the second none
    ClickText* hud = game().textField;
    ASSERT_TRUE(hud->hint_btn->visible);
    HintStoreScreen* s = openByButton();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(game().game_on);
    // Clears the events of opening, so that the one GAME_BEGIN counted below comes from closing
    // the shop.
    seen.clear();
    tapOn(s->close_btn);
    advance(20);
    EXPECT_TRUE(hud->hint_btn->visible);
    EXPECT_TRUE(hud->buy_hint_btn->visible);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);
    EXPECT_TRUE(game().game_on);

    // Ends the first of the two levels. The 1700 ms cover the change to the second, where the HUD
    // hides its hint controls.
    tapCat();
    advance(1700);
    ASSERT_NE(level(), nullptr);
    ASSERT_FALSE(hud->hint_btn->visible);
    // With the buy button hidden on this level, the shop can only be opened through the shell.
    shell()->openHintStorePopup();
    ASSERT_NE(shop(), nullptr);
    tapOn(shop()->close_btn);
    advance(20);
    // Closing must restore what the level allows rather than simply show the controls, or a level
    // without a hint would offer one.
    EXPECT_FALSE(hud->hint_btn->visible);
    EXPECT_FALSE(hud->buy_hint_btn->visible);
    EXPECT_FALSE(hud->hint_icon->visible);
    EXPECT_TRUE(game().game_on);
}

}  // namespace
}  // namespace more_test
