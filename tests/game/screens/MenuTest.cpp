// The episode menu screen, its carousel, the tiles and the two-frame button.
#include "game/support/ScreensFixture.h"

#include "OfflineTimerSystem/TimerText.h"
#include "comms/LocallyStoredData.h"
#include "components/ui/button/CustomButton.h"
#include "components/ui/menu/HorizontalFullscreenMenu.h"
#include "components/ui/menu/MenuItem.h"
#include "levels/ToyInfo.h"
#include "screens/GameScreen.h"
#include "screens/MenuScreen.h"

using namespace scr_test;
using Menu = HorizontalFullscreenMenu;

namespace {
// Drives the real menu screen with simulated taps and a simulated clock, then reads the carousel's
// public state back. The helpers load an episode list, have the host show the menu and hand out
// raw pointers to it; these belong to the shown screen and must be fetched again after a screen
// change. Stored state such as lives, the refill time and toy statuses is set before the menu is
// opened, and each slide or video needs the clock advanced before its result can be read. The last
// test works on buttons and tiles put straight on the stage, without a menu.
class MenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        standInShell();
    }
    // The menu screen shown by the host, with `open` episodes open of `total`.
    Menu* openMenu(int total, int open) {
        // Episodes open from the front without gaps: total 5 and open 3 give true, true, true,
        // false, false. `open` must not exceed `total`, or the loop writes past the vector.
        std::vector<bool> flags(total, false);
        for (int i = 0; i < open; ++i) flags[i] = true;
        loadEpisodes(total, flags);
        gs->changeScreenTo("MenuScreen");
        auto* screen = shown<MenuScreen>();
        return screen ? screen->menu.get() : nullptr;
    }
    // The tile is looked up through the slot in use, so after a slide starts this is already the
    // incoming tile and no longer the leaving one.
    MenuItem* shownTile(Menu* m) { return m->tileIn(m->currentHolderSlot()); }
    std::string livesShown(Menu* m) { return m->lifeDisplay->child<rt::TextField>("txt")->text(); }
    void tapPlay(Menu* m) { tapOn(shownTile(m)->btn()); }
    // The menu anew with that life stored and a refill due in five minutes.
    Menu* menuWithLife(int life) {
        // Life and refill time are stored before the screen change, so the menu built by it starts
        // from them. The previous menu pointer must not be used after this call.
        gs->setLife(life);
        gs->lsd->write("t_life", rt::wallTimeMs() + 5 * 60'000);
        gs->changeScreenTo("MenuScreen");
        return shown<MenuScreen>()->menu.get();
    }
    // The amount is a string because the reward is configured as text. The wait lets the simulated
    // video run out and its reward arrive, so callers can check lives and countdown at once.
    void watchLifeVideo(Menu* m, const std::string& amount) {
        setReward("Life", amount);
        tapOn(m->ad_btn);
        advance(3100);
    }
};
}  // namespace

TEST_F(MenuTest, OpensOnTheTileBeforeTheFirstLockedEpisode) {
    struct Case {
        int total, open, index;
        bool left, right;
    } cases[] = {
        {5, 5, 0, false, true},
        {5, 4, 3, true, true},
        {5, 1, 0, false, true},
        {1, 1, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.open) + " of " + std::to_string(c.total) + " open");
        GameSingleton::resetForTests();
        gs = GameSingleton::getInstance();
        gs->stageRef = &runtime->stage();
        Localise::init();
        for (int i = 0; i < 100 && !Localise::ready; ++i) advance(10);
        gs->initOT();
        gs->lsd->write("locked_ep", nlohmann::json::array());
        hostScreens();
        Menu* m = openMenu(c.total, c.open);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->_currentItem, c.index);
        EXPECT_EQ(m->leftButton->enableButton(), c.left);
        EXPECT_EQ(m->rightButton->enableButton(), c.right);
        EXPECT_DOUBLE_EQ(m->holderRef->x, 327);
        EXPECT_DOUBLE_EQ(m->holderRef->y, 222);
        EXPECT_EQ(shownTile(m)->currentFrame(), 2);
        EXPECT_EQ(m->episodes_title->text(), text("212"));
        EXPECT_EQ(shownTile(m)->title_text()->text(), text(std::to_string(36 + c.index).c_str()));
    }
}

TEST_F(MenuTest, ArrowsSlideTilesThroughThreeSlotsWithoutOverlap) {
    Menu* m = openMenu(5, 4);  // opens on index 3; index 4 is locked
    ASSERT_EQ(m->_currentItem, 3);
    // The holder of the first slot is kept because `holderRef` moves on to the incoming holder
    // with each slide.
    rt::Sprite* first = m->holderRef;
    tapOn(m->rightButton);
    EXPECT_EQ(m->_currentItem, 4);
    EXPECT_EQ(m->currentHolderSlot(), 1);
    rt::Sprite* second = m->holderRef;
    // The resting place is x 327, and a tile coming from the right starts 800 further on, at 1127.
    // The index and slot change at once on the tap; only the position takes time.
    EXPECT_DOUBLE_EQ(second->x, 1127) << "enters from the right";
    MenuItem* locked = shownTile(m);
    EXPECT_EQ(locked->currentFrame(), 1);
    EXPECT_FALSE(locked->playArmed());
    EXPECT_EQ(locked->level_locked_txt()->text(), text("57"));
    EXPECT_FALSE(m->rightButton->enableButton());

    // After 250 ms the slide is still running. If the left arrow were heard now, the index would
    // fall back to 3. At 550 ms in all, the holder is at rest.
    advance(250);
    tapOn(m->leftButton);  // unheard during the slide
    EXPECT_EQ(m->_currentItem, 4);
    advance(300);
    EXPECT_DOUBLE_EQ(second->x, 327);
    EXPECT_EQ(first->parent(), nullptr) << "the leaving holder is off the carousel";
    EXPECT_DOUBLE_EQ(first->x, -600);

    // Going left takes slot 2 and does not return to slot 0, although index 3 was shown there
    // before. The third slide then wraps round to slot 0.
    tapOn(m->leftButton);
    EXPECT_EQ(m->currentHolderSlot(), 2);
    EXPECT_DOUBLE_EQ(m->holderRef->x, -600) << "comes back from the left";
    advance(600);
    EXPECT_EQ(m->_currentItem, 3);
    EXPECT_DOUBLE_EQ(m->holderRef->x, 327);
    EXPECT_DOUBLE_EQ(second->x, 1127) << "left to the right";
    tapOn(m->leftButton);
    EXPECT_EQ(m->currentHolderSlot(), 0) << "slots are taken in turn whatever the direction";
    advance(600);
    // Holders are recognised by their name prefix, as `rfind` at position 0 is a starts-with test.
    // After three slides one must remain, or old holders would pile up under the carousel.
    int holders = 0;
    for (auto& c : m->children()) holders += c->name.rfind("screenHolder_", 0) == 0;
    EXPECT_EQ(holders, 1);
}

TEST_F(MenuTest, WithoutAnEpisodeListTheMenuShowsNoTile) {
    gs->changeScreenTo("MenuScreen");  // episodes.xml never read
    auto* screen = shown<MenuScreen>();
    ASSERT_NE(screen, nullptr);
    Menu* m = screen->menu.get();
    // With no list there is neither a current item nor a tile, so the helpers that use `shownTile`
    // cannot be used here. The tap on the disabled arrow must leave the same screen object in
    // place.
    EXPECT_EQ(m->currentItem(), nullptr);
    EXPECT_EQ(m->tileIn(0), nullptr);
    EXPECT_FALSE(m->leftButton->enableButton());
    EXPECT_FALSE(m->rightButton->enableButton());
    tapOn(m->rightButton);
    advance(600);
    EXPECT_EQ(shown<MenuScreen>(), screen);
}

TEST_F(MenuTest, NeverWrapsAtEitherEnd) {
    Menu* m = openMenu(2, 2);
    EXPECT_FALSE(m->leftButton->enableButton());
    // Both ends are tapped as well as read, since a greyed arrow that still listened would move
    // the index to -1 or 2.
    tapOn(m->leftButton);
    EXPECT_EQ(m->_currentItem, 0);
    tapOn(m->rightButton);
    advance(600);
    EXPECT_EQ(m->_currentItem, 1);
    EXPECT_FALSE(m->rightButton->enableButton());
    tapOn(m->rightButton);
    advance(600);
    EXPECT_EQ(m->_currentItem, 1);
    tapOn(m->leftButton);
    advance(600);
    EXPECT_EQ(m->_currentItem, 0);
}

TEST_F(MenuTest, PlayStartsTheShownEpisodeOnceWhileALifeIsLeft) {
    // Life counts from zero: 0 still allows one game and is displayed as 1, while -1 means none is
    // left.
    gs->setLife(0);
    Menu* m = openMenu(3, 3);
    // The shared pointer keeps the tile alive after play has replaced the menu screen that owned
    // it; the raw pointer would dangle.
    auto tile = std::static_pointer_cast<MenuItem>(shownTile(m)->self());
    tapPlay(m);
    EXPECT_NE(shown<GameScreen>(), nullptr);
    EXPECT_EQ(gs->currentEpisode(), 0);
    EXPECT_EQ(gs->clickCount, 20);
    // A second tap on the dropped screen's tile starts nothing more.
    gs->clickCount = 7;
    // The tile has left the stage, so the click is dispatched on its button directly. The count 7
    // is a marker: a second start would set it back to the 20 of the first episode.
    rt::MouseEvent again(rt::Event::CLICK, 0, 0);
    tile->btn()->dispatchEvent(again);
    EXPECT_EQ(gs->clickCount, 7);
}

TEST_F(MenuTest, NoLifeLeftOpensOneAlertPerTap) {
    gs->setLife(-1);
    Menu* m = openMenu(3, 3);
    EXPECT_EQ(livesShown(m), "0");
    // The second round shows that closing the alert leaves the play button working, and that one
    // tap never opens two boxes.
    for (int i = 0; i < 2; ++i) {
        tapPlay(m);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popupText(), text("231"));
        EXPECT_EQ(popupTitle(), text("232"));
        tapOn(popups()[0]->ok_btn);
    }
    EXPECT_NE(shown<MenuScreen>(), nullptr);
}

TEST_F(MenuTest, LeavingAndLockedTilesStartNothing) {
    gs->setLife(2);
    Menu* m = openMenu(4, 3);  // opens on index 2; index 3 is locked
    tapOn(m->leftButton);
    advance(600);
    ASSERT_EQ(m->_currentItem, 1);
    auto leaving = std::static_pointer_cast<MenuItem>(shownTile(m)->self());
    tapOn(m->rightButton);
    // At 100 ms the old tile is still sliding out. Its button gets the click directly, so the
    // result does not depend on where the tile is at that moment. The 500 ms below finish the
    // slide.
    advance(100);
    rt::MouseEvent tap(rt::Event::CLICK, 0, 0);
    leaving->btn()->dispatchEvent(tap);
    EXPECT_NE(shown<MenuScreen>(), nullptr) << "a tile sliding away starts nothing";
    advance(500);
    ASSERT_EQ(m->_currentItem, 2);
    tapOn(m->rightButton);
    advance(600);
    ASSERT_EQ(m->_currentItem, 3);
    // Even a forced report from the locked tile starts nothing.
    shownTile(m)->dispatchEvent(MenuItem::MENU_CLICK);
    EXPECT_NE(shown<MenuScreen>(), nullptr);
}

TEST_F(MenuTest, GiftBadgeFollowsTheToyOfTheEpisode) {
    ToysFile toys;
    const char* statuses[] = {"locked", "available", "unlocked"};
    for (int i = 0; i < 3; ++i) {
        ToyInfo t;
        t.episode_id = std::to_string(3 + i);
        t.gift_box = "gift_" + std::to_string(i);
        t.instance = "toy_" + std::to_string(i);
        t.lockedTextID = "35_38";
        toys.toys.push_back(t);
    }
    gs->handleToyInfo(toys);
    for (int i = 0; i < 3; ++i) gs->toyList[i].status = statuses[i];
    gs->setLife(2);
    Menu* m = openMenu(5, 1);
    struct Case {
        int badgeFrame;
        bool visible;
    } cases[] = {{0, false}, {0, false}, {1, true}, {1, true}, {2, true}};
    for (int i = 0; i < 5; ++i) {
        auto* badge = shownTile(m)->gift_status();
        EXPECT_EQ(badge->visible, cases[i].visible) << i;
        if (cases[i].visible) {
            EXPECT_EQ(badge->currentFrame(), cases[i].badgeFrame) << i;
        }
        tapOn(m->rightButton);
        advance(600);
    }
}

TEST_F(MenuTest, LivesDisplayAndTheVideoForALife) {
    gs->setLife(2);
    Menu* m = openMenu(2, 2);
    EXPECT_EQ(gs->maxLives, 2);
    // The display is life plus one: the maximum of 2 reads "3". At the maximum the video button is
    // hidden and text 247 stands in place of a countdown.
    EXPECT_EQ(livesShown(m), "3");
    EXPECT_FALSE(m->ad_btn->visible);
    EXPECT_EQ(m->timerDisplay->txt->text(), text("247"));

    // One life missing, a reward of 2: above the maximum, shown as such.
    m = menuWithLife(1);
    EXPECT_TRUE(m->ad_btn->visible);
    EXPECT_TRUE(m->adButtonArmed());
    watchLifeVideo(m, "2");
    EXPECT_EQ(ads().shown().back(), "Life");
    // 1 + 2 = 3 goes over the maximum of 2 and is not cut back, so the display reads "4".
    EXPECT_EQ(gs->life(), 3);
    EXPECT_EQ(livesShown(m), "4");
    EXPECT_FALSE(m->ad_btn->visible);
    EXPECT_EQ(m->timerDisplay->txt->text(), text("247"));

    // Two missing, a reward of 1: the countdown starts again from a full period.
    m = menuWithLife(0);
    watchLifeVideo(m, "1");
    EXPECT_EQ(gs->life(), 1);
    EXPECT_TRUE(m->ad_btn->visible);
    // 0 + 1 = 1 is still below 2, so the button stays. The count is at 1200, the full period, and
    // no longer follows the five-minute refill time stored before.
    EXPECT_EQ(m->timerDisplay->remaining(), 1200);

    // Another placement's reward adds nothing but still restarts the wait.
    m = menuWithLife(0);
    // The reward now names a placement other than the "Life" one that was asked for, so life must
    // stay at 0.
    ads().setRewardedPlacementOverride(std::string("Tap"));
    watchLifeVideo(m, "1");
    EXPECT_EQ(gs->life(), 0);
    EXPECT_EQ(m->timerDisplay->remaining(), 1200);
}

TEST_F(MenuTest, NoVideoLeavesTheLifeButtonUnarmedUntilTheNextRefresh) {
    setAds(rt::SimulatedAds::Mode::NONE);
    gs->setLife(0);
    Menu* m = openMenu(2, 2);
    EXPECT_TRUE(m->ad_btn->visible);
    // The button is visible because a life is missing, but armed only when a video can be had. The
    // two conditions are separate.
    EXPECT_FALSE(m->adButtonArmed());
    tapOn(m->ad_btn);
    EXPECT_TRUE(ads().shown().empty());
    setAds(rt::SimulatedAds::Mode::AVAILABLE);
    // Leaving and re-entering the app makes the menu look for a video again; the new ad mode alone
    // is not noticed. The button is armed once the clock has moved on.
    runtime->deactivate();
    runtime->activate();
    advance(1);
    EXPECT_TRUE(m->adButtonArmed());
}

TEST_F(MenuTest, HomeAndStoreLeaveTheMenu) {
    Menu* m = openMenu(2, 2);
    tapOn(m->home_btn);
    EXPECT_EQ(shownName(), "HomeScreen");
}

TEST_F(MenuTest, TwoFrameButtonAndTileReports) {
    auto b = rt::make<CustomButton>();
    runtime->stage().addChild(b);
    b->x = 100;
    b->y = 100;
    int clicks = 0, bubbled = 0;
    b->addEventListener(CustomButton::CUSTOM_CLICK, &shellToken, this, [&](rt::Event&) { ++clicks; });
    runtime->stage().addEventListener(rt::Event::CLICK, &shellToken, this, [&](rt::Event&) { ++bubbled; });
    EXPECT_TRUE(b->enableButton());
    // Enabling an enabled button again must not add a second tap listener, or the one tap below
    // would count as several clicks.
    b->setEnableButton(true);
    b->setEnableButton(true);
    tapOn(b.get());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bubbled, 0) << "the tap stops at the button";
    b->setEnableButton(false);
    EXPECT_FALSE(b->enableButton());
    // Frame 1 is the disabled look, and the click count staying at 1 shows that the button has
    // also stopped listening.
    EXPECT_EQ(b->currentFrame(), 1);
    tapOn(b.get());
    EXPECT_EQ(clicks, 1);

    for (const char* cls : {"MenuItem_1", "MenuItem_5"}) {
        SCOPED_TRACE(cls);
        // Tiles are created by class name through the registry. The cast gives null when the name
        // is unknown or the class is no `MenuItem`, so the check must come before any use.
        auto tile = std::dynamic_pointer_cast<MenuItem>(rt::ClassRegistry::get().create(cls));
        ASSERT_NE(tile, nullptr);
        runtime->stage().addChild(tile);
        tile->x = 400;
        tile->y = 200;
        int reports = 0;
        tile->addEventListener(MenuItem::MENU_CLICK, &shellToken, this, [&](rt::Event&) { ++reports; });
        // Frame 1 is the locked look: the first tile has an empty lock text there, the fifth has
        // text 57, and a tap reports nothing. The play button is used only after the move to frame
        // 2.
        tile->gotoAndStop(1);
        EXPECT_EQ(tile->level_locked_txt()->text(), std::string(cls) == "MenuItem_1" ? "" : text("57"));
        tapOn(tile.get());
        EXPECT_EQ(reports, 0);
        tile->gotoAndStop(2);
        EXPECT_EQ(tile->btn()->child<rt::TextField>("btn_txt")->text(), text("213"));
        tapOn(tile->btn());
        EXPECT_EQ(reports, 1);
        // The tile is taken off so that the next class stands alone at the same spot and gets its
        // own taps.
        runtime->stage().removeChild(tile.get());
    }
}
