// The level host, the pause overlay, the taps-finished popup and the game-over screen.
#include "game/support/ScreensFixture.h"

#include <cstdlib>

#include "clips/ui/LabelClips.h"
#include "comms/LocallyStoredData.h"
#include "events/GameEvent.h"
#include "runtime/Render.h"
#include "screens/GameOver.h"
#include "screens/GamePause.h"
#include "screens/GameScreen.h"
#include "screens/MenuScreen.h"
#include "screens/TapsFinished.h"

using namespace scr_test;

namespace {
// Runs the game through its shared state object and checks which screen, overlay or popup the
// player ends up with. The set-up needs the screen host, the HUD and three open episodes of two
// levels each before a game can start. One pause overlay is kept by the fixture and put on the
// stage again for each pause, so its flag and its listeners must be reset each time it leaves.
// Events are counted from the last `clearSeen`, and delayed steps run only when the test advances
// the clock.
class PlayScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        hostScreens();
        makeHud();
        loadEpisodes(3, {true, true, true});
        pause = rt::make<GamePause>();
    }
    // The flag is raised before the overlay goes on the stage and before the HUD is told, so both
    // find the game already paused. The fixture's pointer keeps the overlay alive after a button
    // has removed it.
    void pauseGame() {
        pause->isPaused = true;
        runtime->stage().addChild(pause);
        gs->handleHUD();
    }
    std::int64_t storedAlarm() { return OfflineTimer::storedAlarm(); }
    std::shared_ptr<GamePause> pause;
};
}  // namespace

TEST_F(PlayScreensTest, GameScreenShowsTheLevelOfTheGameState) {
    gs->startFromEpisode(1);
    auto* screen = shown<GameScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->contentLoader, nullptr);
    auto* level = screen->contentLoader->content();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(classNameOf(level), "scr_TestLevel");
    // The tap budget depends on the episode: 20 for episode 0, 30 for episode 1 and 40 for episode
    // 2. Other tests here rely on these numbers to tell a fresh start.
    EXPECT_EQ(gs->clickCount, 30);

    // The host builds its content when the screen is created, so the level is cleared before the
    // screen change. The screen must still appear, with nothing loaded in it.
    gs->level = nullptr;  // a class that is not there: an empty host, no crash
    gs->changeScreenTo("GameScreen");
    EXPECT_EQ(shown<GameScreen>()->contentLoader->content(), nullptr);
}

TEST_F(PlayScreensTest, AfterTheLastLevelTheHostShowsTheEpisodeEndAndAfterTheLastEpisodeTheEnd) {
    for (int episode : {1, 2}) {
        SCOPED_TRACE(episode);
        gs->startFromEpisode(episode);
        // Two finds use up the two levels of the episode. Each needs 1700 ms for the change of
        // level to finish before the next find can count.
        for (int level = 0; level < 2; ++level) {
            gs->catFound(10, 10);
            advance(1700);
        }
        auto* screen = shown<GameScreen>();
        ASSERT_NE(screen, nullptr);
        // The end screens are content of the level host and not screens of their own, so the
        // current screen remains `GameScreen`. Episode 1 has a successor; episode 2 is the last of
        // three and leads to `EndScreen`.
        EXPECT_EQ(classNameOf(screen->contentLoader->content()), episode == 1 ? "NewEpisodeComplete" : "EndScreen");
        EXPECT_TRUE(isClassNamed(gs->currentScreen, "GameScreen"));
    }
}

TEST_F(PlayScreensTest, ResumeRemovesTheOverlayAndBeginsTenMsLater) {
    gs->startFromEpisode(0);
    advance(20);
    pauseGame();
    EXPECT_EQ(pause->txt->text(), text("63"));
    // Events up to the pause are dropped, so only a begin caused by resuming is counted. The waits
    // of 9 and 1 ms pin the delay to exactly 10 ms.
    clearSeen();
    tapOn(pause->playBtn);
    EXPECT_FALSE(pause->onStage());
    EXPECT_FALSE(pause->isPaused);
    advance(9);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
    advance(1);
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);

    // The back key's way in: no tap event at all.
    pauseGame();
    clearSeen();
    // The handler is called directly, so it must not depend on a tap event being there. It has to
    // give the same single begin as the button.
    pause->handlePlay();
    advance(10);
    EXPECT_FALSE(pause->onStage());
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 1);

    // The taps ran out under the overlay: resuming leaves the game ended.
    pauseGame();
    // The flag is set after pausing, as if the last tap had run out meanwhile. The overlay must
    // still go away, but no begin may follow, or play would go on under the popup.
    gs->taps_finish_popup_visible = true;
    clearSeen();
    pause->handlePlay();
    advance(10);
    EXPECT_FALSE(pause->onStage());
    EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0);
}

TEST_F(PlayScreensTest, MenuAndHomeLeaveWithTheHintIconResetAndTheGameEnded) {
    for (const char* which : {"MenuScreen", "HomeScreen"}) {
        SCOPED_TRACE(which);
        gs->startFromEpisode(0);
        advance(20);
        // Frame 2 is set by hand so that the return to frame 1 below proves a reset and is not
        // just the starting state.
        hud->hint_icon->gotoAndStop(2);
        // Paused right after a find: the next level loads under the overlay and begins.
        gs->catFound(100, 100);
        pauseGame();
        advance(1700);
        // "2/2" confirms that the next level did load behind the overlay. Without this check the
        // test could pass with no game running that needs to be ended.
        ASSERT_EQ(hud->episode->text(), "2/2");
        clearSeen();
        tapOn(std::string(which) == "MenuScreen" ? pause->menuBtn : pause->homeBtn);
        EXPECT_EQ(shownName(), which);
        EXPECT_EQ(hud->hint_icon->currentFrame(), 1);
        EXPECT_FALSE(pause->onStage());
        EXPECT_FALSE(pause->isPaused);
        // The long wait gives a begin that was still scheduled the time to fire. Leaving has to
        // cancel it, and must send exactly one end.
        advance(2000);
        EXPECT_EQ(count(GameEvent::GAME_BEGIN), 0) << "no game begins";
        EXPECT_EQ(count(GameEvent::GAME_END), 1) << "the game is over when play is left";
        // The buttons are disarmed while the overlay is away.
        EXPECT_FALSE(pause->menuBtn->hasEventListener(rt::Event::CLICK));
    }
}

TEST_F(PlayScreensTest, RestartGivesTheFullBudgetAgainAndFollowsTheLanguage) {
    gs->startFromEpisode(2);
    advance(20);
    // With 3 of the 40 taps left, a count of 40 afterwards can only come from a restart. It also
    // returns to the first level of the same episode, shown as "1/2".
    gs->clickCount = 3;
    pauseGame();
    tapOn(pause->restartBtn);
    EXPECT_FALSE(pause->onStage());
    EXPECT_EQ(gs->clickCount, 40);
    EXPECT_EQ(gs->currentEpisode(), 2);
    EXPECT_EQ(hud->episode->text(), "1/2");

    Localise::changeLanguage("de");
    // The language loads over time, so the loop waits for both the ready flag and the code; either
    // alone could still belong to the old language. It gives up after 100 steps of 10 ms, and the
    // last check then fails.
    for (int i = 0; i < 100 && !(Localise::ready && Localise::user_lang == "de"); ++i) advance(10);
    pauseGame();
    // The overlay is the same object as before the change, so its label must be written anew when
    // it is shown again, or it would keep the English text.
    EXPECT_EQ(pause->txt->text(), text("63"));
    EXPECT_EQ(Localise::user_lang, "de");
}

TEST_F(PlayScreensTest, TapsFinishedLeadsToGameOverAfterItsCloseWasHeard) {
    gs->startFromEpisode(0);
    auto popup = rt::make<TapsFinished>();
    popup->name = "no_taps_iap";
    popup->x = 400;
    popup->y = 240;
    runtime->stage().addChild(popup);
    EXPECT_EQ(popup->title_text->text(), text("204"));
    EXPECT_EQ(popup->copy_text->text(), text("205"));
    std::string screenWhenHeard;
    // The listener notes which screen is up when the close is reported. It must still be
    // `GameScreen`: the owner of the popup gets to remove it before the game-over screen takes
    // over.
    popup->addEventListener(TapsFinished::CLOSE_TAPS_IAP_POPUP, &shellToken, this, [&](rt::Event&) {
        screenWhenHeard = shownName();
        runtime->stage().removeChild(popup.get());
    });
    tapOn(popup->cancel_btn);
    EXPECT_EQ(screenWhenHeard, "GameScreen");
    ASSERT_NE(shown<GameOver>(), nullptr);
    EXPECT_FALSE(popup->onStage());
}

TEST_F(PlayScreensTest, GameOverUsesALifeAndAllowsReplayWhileOneIsLeft) {
    struct Case {
        int lifeIn;
        int lifeOut;
        bool alarmSet;
        bool replays;
    } cases[] = {
        {2, 1, true, true},
        {1, 0, false, true},
        {0, -1, false, false},
        {-1, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.lifeIn));
        gs->lsd->write("t_life", 0);
        gs->setLife(c.lifeIn);
        gs->startFromEpisode(1);
        advance(20);
        gs->clickCount = 0;
        gs->changeScreenTo("GameOver");
        auto* over = shown<GameOver>();
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(gs->life(), c.lifeOut);
        EXPECT_EQ(storedAlarm(), c.alarmSet ? T0 + PERIOD + runtime->scheduler().now() : 0);
        EXPECT_FALSE(over->askForHelp_btn->visible);
        size_t boxes = popups().size();
        tapOn(over->replay_btn);
        if (c.replays) {
            ASSERT_NE(shown<GameScreen>(), nullptr);
            EXPECT_EQ(gs->clickCount, 30);
        } else {
            EXPECT_EQ(shown<GameOver>(), over);
            EXPECT_EQ(popups().size(), boxes + 1);
            EXPECT_EQ(popupText(), text("231"));
            EXPECT_EQ(popupTitle(), text("232"));
            tapOn(popups().back()->ok_btn);
            tapOn(over->replay_btn);  // still armed
            EXPECT_EQ(popups().size(), boxes + 1);
            tapOn(popups().back()->ok_btn);
            tapOn(over->menu_btn);
            EXPECT_NE(shown<MenuScreen>(), nullptr);
        }
        while (GenericPopup::isShown()) GenericPopup::hide();
    }
}

TEST_F(PlayScreensTest, GameOverShowsThePictureAtHalfSizeOrClosesUpTheButtons) {
    gs->startFromEpisode(0);
    // The picture has the size of the stage, so at scale 0.5 it must measure 400 by 240. The mask
    // has to cover the same rectangle, or part of the picture would be cut off.
    auto shot = std::make_shared<rt::BitmapData>(800, 480, 0xFF00FF00);
    gs->setScreenShotData(shot);
    ASSERT_TRUE(gs->screenshotSaved);
    gs->changeScreenTo("GameOver");
    auto* over = shown<GameOver>();
    ASSERT_NE(over, nullptr);
    auto* holder = over->screenshotHolder;
    EXPECT_TRUE(holder->visible);
    EXPECT_DOUBLE_EQ(holder->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(holder->scaleY, 0.5);
    rt::Rect pic = holder->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(pic.width, 400);
    EXPECT_DOUBLE_EQ(pic.height, 240);
    ASSERT_NE(holder->mask(), nullptr);
    rt::Rect m = holder->mask()->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(m.x, pic.x);
    EXPECT_DOUBLE_EQ(m.y, pic.y);
    EXPECT_DOUBLE_EQ(m.width, 400);
    EXPECT_DOUBLE_EQ(m.height, 240);

    for (bool emptyPicture : {false, true}) {
        SCOPED_TRACE(emptyPicture ? "empty picture" : "no picture");
        gs->startFromEpisode(0);  // clears the mark
        // A picture of zero size counts as none: it must give the same hidden holder and the same
        // three button positions as no picture at all.
        if (emptyPicture) gs->setScreenShotData(std::make_shared<rt::BitmapData>(0, 0));
        gs->changeScreenTo("GameOver");
        over = shown<GameOver>();
        EXPECT_FALSE(over->screenshotHolder->visible);
        EXPECT_DOUBLE_EQ(over->replay_btn->x, 206);
        EXPECT_DOUBLE_EQ(over->menu_btn->x, 275);
        EXPECT_DOUBLE_EQ(over->home_btn->x, 330);
    }
}

// Without a picture nothing of the picture's place is drawn (its frame hides with it), and in
// both layouts the three buttons stand apart on the stage.
TEST_F(PlayScreensTest, GameOverHidesThePictureWithItsFrameAndSpacesItsButtonsInBothLayouts) {
    // The result is remembered so that fonts are shut down at the end only if they were started
    // here. The checks do not read any text, so they hold without fonts too.
    const bool fonts = rt::Renderer::initFonts();
    struct Layout {
        const char* name;
        bool picture;
    };
    for (const Layout& l : {Layout{"with picture", true}, Layout{"without picture", false}}) {
        SCOPED_TRACE(l.name);
        gs->startFromEpisode(0);  // clears the picture
        if (l.picture) gs->setScreenShotData(std::make_shared<rt::BitmapData>(800, 480, 0xFF00FF00));
        gs->changeScreenTo("GameOver");
        auto* over = shown<GameOver>();
        ASSERT_NE(over, nullptr);
        // The whole stage is drawn into a fresh image of its own size, so pixel positions equal
        // stage positions. The PNG is written only when the environment variable names a folder.
        rt::BitmapData img(800, 480);
        img.draw(runtime->stage());
        if (const char* dir = std::getenv("SCREEN_SHOTS"))
            img.savePng(std::string(dir) + "/gameover-" + (l.picture ? "picture" : "none") + ".png");

        // The picture's place, frame and all: drawn over only when there is a picture.
        const rt::Point at = over->screenshotHolder->localToGlobal({0, 0});
        const rt::Rect place{at.x, at.y, 400, 240};  // the half-size picture
        ASSERT_TRUE(place.x >= 32 && place.right() + 12 <= 800 && place.y >= 12 && place.bottom() + 12 <= 480);
        // The reference colour is taken 16 pixels right of the picture, outside the scanned area,
        // which ends at 12. Every pixel that differs from it counts as drawn, so the backdrop
        // behind the picture must be one flat colour.
        const rt::Color backdrop = img.pixel(static_cast<int>(place.right()) + 16, static_cast<int>(place.y) + 20);
        int drawn = 0;
        for (int y = static_cast<int>(place.y) - 12; y < place.bottom() + 12; ++y)
            for (int x = static_cast<int>(place.x) + 16; x < place.right() + 12; ++x)  // clear of the cat's tail
                drawn += img.pixel(x, y) != backdrop;
        // With a picture, more than half of its 96000 pixels must differ, that is over 48000.
        // Without one, not a single pixel may differ, which also catches a frame left visible.
        if (l.picture) EXPECT_GT(drawn, 400 * 240 / 2);
        else EXPECT_EQ(drawn, 0) << "an empty frame shows where no picture is";

        std::vector<rt::Rect> buttons;
        // The list runs from left to right, as each gap is measured from the right edge of the
        // button before it. A gap below 6, or a negative one from an overlap, fails.
        for (auto* b : {over->replay_btn, over->menu_btn, over->home_btn}) buttons.push_back(b->getBounds(nullptr));
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(buttons[i].x >= 0 && buttons[i].right() <= 800 && buttons[i].bottom() <= 480) << i;
            if (i > 0) {
                EXPECT_GE(buttons[i].x - buttons[i - 1].right(), 6) << "buttons " << i - 1 << " and " << i;
            }
        }
    }
    if (fonts) rt::Renderer::shutdownFonts();
}
