#include "OfflineTimerSystem/OfflineTimer.h"

#include "LocalNotification/LocalNotification.h"
#include "OfflineTimerSystem/TimerText.h"
#include "comms/LocallyStoredData.h"
#include "game/support/ServicesFixture.h"

namespace svc_test {
namespace {

class OfflineTimerTest : public ServicesTest {
protected:
    // TimerText gets its txt from the art, and startGame asserts that it is there.
    bool loadArt() const override { return true; }

    // The game state as the shell leaves it at start; `before` sees the store first.
    void startGame(const std::function<void(LocallyStoredData&)>& before = {}) {
        game = GameSingleton::getInstance();
        // Has to come before initOT, which reads the stored maximum and life and fills in what is
        // absent.
        if (before) before(*game->lsd);
        game->initOT();
        game->initNotifications();
        ASSERT_NE(game->OT, nullptr);
        timer = rt::make<TimerText>();
        ASSERT_NE(timer->txt, nullptr);
    }
    void TearDown() override {
        // Released while the runtime it was made in still exists.
        timer.reset();
        ServicesTest::TearDown();
    }
    nlohmann::json stored(const std::string& key) { return game->lsd->read("key_value", key); }
    std::int64_t alarm() { return OfflineTimer::storedAlarm(); }
    std::vector<rt::LocalNotificationSpec>& scheduled() { return runtime->platform().notifications->scheduled; }
    // The countdown the engine started, 0 for none.
    std::int64_t countdown() const { return timer->counting() ? timer->remaining() : 0; }

    GameSingleton* game = nullptr;
    std::shared_ptr<TimerText> timer;
};

TEST_F(OfflineTimerTest, FirstStartFillsLivesAndSetsNoAlarm) {
    startGame();
    EXPECT_EQ(game->maxLives, 2);
    EXPECT_EQ(stored("ml"), 2);
    EXPECT_EQ(stored("l"), 2);
    EXPECT_EQ(game->life(), 2);
    // Null means the key was never written; a cleared alarm would read 0 instead.
    EXPECT_TRUE(stored("t_life").is_null());
    game->OT->readAlarm(timer.get());
    EXPECT_EQ(countdown(), 0);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(game->OT->existingAlarm, 0);
}

TEST_F(OfflineTimerTest, StoredMaximumAndLifeAtStart) {
    struct Case {
        nlohmann::json ml, l;
        int maxLives;
        nlohmann::json storedMl;
        int life;
    };
    const nlohmann::json absent;
    for (const Case& c : {
             Case{0, absent, 2, 2, 2},       // 0 counts as unset
             Case{"", 1, 2, 2, 1},           // so does the empty text
             Case{"abc", absent, 2, 2, 2},   // and a damaged value
             Case{-3, 0, 2, 2, 0},           // a stored life of 0 stays 0
             Case{5, absent, 5, 5, 5},       // a stored maximum stands
             Case{"3", -1, 3, "3", -1},      // as a numeric text too
             Case{absent, "junk", 2, 2, 2},  // an unreadable life counts as absent
         }) {
        freshStart(T0);
        startGame([&](LocallyStoredData& lsd) {
            if (!c.ml.is_null()) lsd.write("ml", c.ml);
            if (!c.l.is_null()) lsd.write("l", c.l);
        });
        EXPECT_EQ(game->maxLives, c.maxLives) << c.ml;
        EXPECT_EQ(stored("ml"), c.storedMl) << c.ml;
        EXPECT_EQ(game->life(), c.life) << c.l;
    }
}

TEST_F(OfflineTimerTest, GameOverUsesOneLife) {
    startGame();
    // Seven minutes ahead, so it cannot be mistaken for a fresh alarm at now + PERIOD.
    const std::int64_t earlier = now() + 7 * MINUTE;
    struct Case {
        int life, after;
        bool newAlarm;
    };
    // With a maximum of 2, the step from 2 to 1 starts a new refill. Below that one is already
    // running and keeps its time, and the life count stops at -1.
    for (const Case& c : {Case{2, 1, true}, Case{1, 0, false}, Case{0, -1, false}, Case{-1, -1, false}}) {
        game->setLife(c.life);
        // Written again for each case, since the first one replaces it with its own alarm.
        game->lsd->write("t_life", earlier);
        scheduled().clear();
        game->OT->gameOver();
        EXPECT_EQ(game->life(), c.after) << c.life;
        if (c.newAlarm) {
            EXPECT_EQ(alarm(), now() + PERIOD) << c.life;
            ASSERT_EQ(scheduled().size(), 1u);
            EXPECT_EQ(scheduled()[0].fireTimeMs, now() + PERIOD);
            EXPECT_EQ(scheduled()[0].title, Localise::getText("233"));
            EXPECT_EQ(scheduled()[0].body, Localise::getText("234"));
            EXPECT_EQ(scheduled()[0].code, LocalNotification::NOTIFICATION_CODE);
        } else {
            EXPECT_EQ(alarm(), earlier) << c.life;
            EXPECT_TRUE(scheduled().empty()) << c.life;
        }
    }
}

TEST_F(OfflineTimerTest, RefillCheck) {
    constexpr std::int64_t NONE = 0;
    struct Case {
        const char* what;
        int maxLives, life;
        std::int64_t alarmOffset;  // from now; NONE: no alarm
        int lifeAfter;
        std::int64_t newAlarmFromOld;  // -1: unchanged, 0: cleared, else old + this (or now + this)
        std::int64_t countdown;
        // Whether the check leaves the full-lives text in the timer. Of the cases that end at the
        // maximum, the ones that started at 1 or 2 show it.
        bool full;
    };
    // Lives are counted in steps of PERIOD from the old alarm. 30 minutes past at -1: due 30 and
    // 10 minutes ago, so life 1, next alarm old + 2 * PERIOD, 10 minutes away. Seconds are
    // rounded: 600 ms ahead counts as 1, 400 ms as passed. An alarm 200 ms ahead after a refill
    // rounds to 0 and starts no countdown. The moved clock asks for 10000001 seconds, above the
    // 9999999 a TimerText accepts.
    const Case cases[] = {
        {"5 min past at -1", 2, -1, -5 * MINUTE, 0, PERIOD, 15 * 60, false},
        {"30 min past at -1", 2, -1, -30 * MINUTE, 1, 2 * PERIOD, 10 * 60, false},
        {"45 min past at -1", 2, -1, -45 * MINUTE, 2, 0, 0, false},
        {"passed at 1", 2, 1, -1, 2, 0, 0, true},
        {"400 ms ahead counts as passed", 2, 0, 400, 1, PERIOD, 1200, false},
        {"600 ms ahead", 2, 0, 600, 0, -1, 1, false},
        {"no alarm below the maximum", 2, 1, NONE, 1, PERIOD, 1200, false},
        {"no alarm at the maximum", 2, 2, NONE, 2, -1, 0, false},
        {"new alarm less than 500 ms ahead", 2, -1, -(PERIOD - 200), 0, PERIOD, 0, false},
        {"clock moved back far", 2, 0, 10'000'001'000, 0, -1, 0, false},
        {"above the maximum", 2, 3, -MINUTE, 3, 0, 0, false},
        {"passed at the maximum", 2, 2, -MINUTE, 2, 0, 0, true},
        {"50 min past with a maximum of 5", 5, -1, -50 * MINUTE, 2, 3 * PERIOD, 10 * 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart(T0);
        startGame([&](LocallyStoredData& lsd) { lsd.write("ml", c.maxLives); });
        game->setLife(c.life);
        // A stored 0 stands for no alarm, the same value that clearing leaves behind.
        const std::int64_t old = c.alarmOffset == NONE ? 0 : now() + c.alarmOffset;
        game->lsd->write("t_life", old);
        scheduled().clear();
        // A marker, so that the full text found below can have come from this check alone.
        timer->txt->setText("x");

        game->OT->readAlarm(timer.get());

        // existingAlarm holds the alarm as it was read, even when the check has since stored a new
        // one or cleared it.
        EXPECT_EQ(game->OT->existingAlarm, old);
        EXPECT_EQ(game->life(), c.lifeAfter);
        // A new alarm builds on the old one, so time already waited is not lost; without an old
        // one it is counted from now.
        std::int64_t expected = c.newAlarmFromOld == -1  ? old
                                : c.newAlarmFromOld == 0 ? 0
                                                         : (old ? old : now()) + c.newAlarmFromOld;
        EXPECT_EQ(alarm(), expected);
        // A notification goes out with a newly stored alarm, not when the alarm is kept or
        // cleared.
        if (expected != old && expected != 0) {
            ASSERT_EQ(scheduled().size(), 1u);
            EXPECT_EQ(scheduled()[0].fireTimeMs, expected);
        } else {
            EXPECT_TRUE(scheduled().empty());
        }
        EXPECT_EQ(countdown(), c.countdown);
        EXPECT_EQ(timer->txt->text() == Localise::getText("247"), c.full);
    }
}

TEST_F(OfflineTimerTest, LivesComeBackWhileTheAppIsClosed) {
    startGame();
    game->OT->gameOver();
    // The second loss leaves the alarm of the first, so the next life is still due at T0 + PERIOD.
    game->OT->gameOver();
    EXPECT_EQ(game->life(), 0);
    EXPECT_EQ(alarm(), T0 + PERIOD);

    restart(T0 + 25 * MINUTE);
    startGame();
    EXPECT_EQ(game->life(), 0) << "nothing refills without a check";
    game->OT->readAlarm(timer.get());
    EXPECT_EQ(game->life(), 1);
    EXPECT_EQ(alarm(), T0 + 2 * PERIOD);
    EXPECT_EQ(countdown(), 15 * 60);
    ASSERT_FALSE(scheduled().empty());
    EXPECT_EQ(scheduled().back().fireTimeMs, T0 + 2 * PERIOD);

    // The stored alarm is T0 + 40 minutes and the clock stands at T0 + 65. The life due at 40
    // brings the count to 2, so the alarm is cleared though 60 has passed as well.
    restart(T0 + 2 * PERIOD + 25 * MINUTE);
    startGame();
    game->OT->readAlarm(timer.get());
    EXPECT_EQ(game->life(), 2);
    EXPECT_EQ(alarm(), 0);
    EXPECT_EQ(timer->txt->text(), Localise::getText("247"));
}

TEST_F(OfflineTimerTest, CountdownEndLeadsToTheNextRefill) {
    startGame();
    game->setLife(0);
    game->lsd->write("t_life", now() + 3000);
    timer->addEventListener(TimerText::TIMER_COMPLETE, timer.get(), &game,
                            [this](rt::Event&) { game->OT->readAlarm(timer.get()); });
    game->OT->readAlarm(timer.get());
    EXPECT_EQ(countdown(), 3);
    runtime->advance(3000);  // the wall clock moves with the virtual one
    EXPECT_EQ(game->life(), 1);
    EXPECT_EQ(countdown(), 1200);
}

TEST_F(OfflineTimerTest, AlarmBeyondThirteenDigitsIsNeitherStoredNorAnnounced) {
    // One second below the limit, so an alarm 20 minutes ahead lies beyond it while the present
    // time is still within.
    restart(OfflineTimer::MAX_ALARM - 1000);
    startGame();
    game->OT->gameOver();
    EXPECT_EQ(game->life(), 1);
    EXPECT_EQ(alarm(), 0);
    EXPECT_TRUE(scheduled().empty());
    // The check finds life 1 without an alarm and tries to set one, which meets the same limit.
    game->OT->readAlarm(timer.get());
    EXPECT_EQ(alarm(), 0);
    EXPECT_TRUE(scheduled().empty());
    EXPECT_EQ(countdown(), 1200) << "the countdown is still asked for";
}

TEST_F(OfflineTimerTest, ClearingTheAlarmKeepsItsNotification) {
    startGame();
    game->OT->gameOver();
    ASSERT_EQ(scheduled().size(), 1u);
    game->OT->removeLifeRegenerationTimer();
    // Cleared by writing 0, not by removing the key. The notification record is left alone.
    EXPECT_EQ(stored("t_life"), 0);
    EXPECT_EQ(scheduled().size(), 1u);
}

TEST_F(OfflineTimerTest, StopTimerReachesOnlyALiveCountdown) {
    startGame();
    game->OT->stopTimer();  // before any check: nothing
    game->setLife(1);
    game->OT->readAlarm(timer.get());
    ASSERT_TRUE(timer->counting());
    game->OT->stopTimer();
    EXPECT_FALSE(timer->counting());

    game->OT->readAlarm(timer.get());
    timer.reset();  // the carousel is gone before it stops the countdown
    // Lets pending work run after the clip is dropped; the stopTimer that follows must cope with a
    // countdown whose TimerText no longer exists.
    runtime->advance(0);
    game->OT->stopTimer();
}

}  // namespace
}  // namespace svc_test
