#include "OfflineTimerSystem/TimerText.h"

#include "game/support/ServicesFixture.h"

namespace svc_test {
namespace {

class TimerTextTest : public ServicesTest {
protected:
    bool loadArt() const override { return true; }
    void SetUp() override {
        // The base comes first, because the clip needs the runtime and its loaded art.
        ServicesTest::SetUp();
        timer = rt::make<TimerText>();
        ASSERT_NE(timer->txt, nullptr) << "the art gives TimerText its txt";
        timer->addEventListener(TimerText::TIMER_COMPLETE, timer.get(), &completions, [this](rt::Event&) {
            ++completions;
            // Noted inside the event, so a test can tell whether the last text was set before the
            // event was sent.
            textAtCompletion = timer->txt->text();
        });
    }
    void TearDown() override {
        timer.reset();
        ServicesTest::TearDown();
    }
    std::string text() const { return timer->txt->text(); }

    std::shared_ptr<TimerText> timer;
    int completions = 0;
    std::string textAtCompletion;
};

TEST(TimerTextClock, ClockForm) {
    struct Case {
        std::int64_t count;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{1, "00:01"}, Case{59, "00:59"}, Case{60, "01:00"}, Case{1199, "19:59"},
                          Case{3599, "59:59"}, Case{3600, "01:00:00"}, Case{3601, "01:00:01"}, Case{36000, "10:00:00"},
                          Case{9999999, "2777:46:39"}, Case{9999998, "2777:46:38"}})
        EXPECT_EQ(TimerText::convertToHHMMSS(c.count), c.text) << c.count;
}

TEST_F(TimerTextTest, OneSecondShowsZeroThenCompletesOnce) {
    timer->txt->setText("before");
    timer->setCountDownToTime(1);
    runtime->advance(999);
    EXPECT_EQ(text(), "before") << "the text changes with the first tick only";
    runtime->advance(1);
    EXPECT_EQ(text(), "00:00");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(textAtCompletion, "00:00") << "TimerComplete comes after the last text";
    EXPECT_FALSE(timer->counting());
    runtime->advance(5000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTextTest, TwentyMinutesTickDownEverySecond) {
    timer->setCountDownToTime(1200);
    runtime->advance(1000);
    EXPECT_EQ(text(), "19:59");
    // 1199 ticks in total, leaving 1; the event must wait for the tick that reaches 0.
    runtime->advance(1198 * 1000);
    EXPECT_EQ(text(), "00:01");
    EXPECT_EQ(completions, 0);
    runtime->advance(1000);
    EXPECT_EQ(text(), "00:00");
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTextTest, FirstTickOfLongCounts) {
    timer->setCountDownToTime(3601);
    runtime->advance(1000);
    EXPECT_EQ(text(), "01:00:00");
    // Starts while the first count is still running and takes its place.
    timer->setCountDownToTime(9999999);
    runtime->advance(1000);
    EXPECT_EQ(text(), "2777:46:38");
}

TEST_F(TimerTextTest, OutOfRangeCountsLeaveTheRunningCountdown) {
    timer->setCountDownToTime(10);
    runtime->advance(3000);
    for (std::int64_t bad :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-1200}, std::int64_t{10000000}, std::int64_t{99999999999}}) {
        timer->setCountDownToTime(bad);
        EXPECT_TRUE(timer->counting()) << bad;
        EXPECT_EQ(timer->remaining(), 7) << bad;
    }
    runtime->advance(7000);
    EXPECT_EQ(text(), "00:00");
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTextTest, NewCountReplacesTheRunningOneWithoutEvent) {
    timer->setCountDownToTime(2);
    runtime->advance(1500);
    // Set at 1.5 seconds, half way between two ticks of the old count. The first new tick
    // therefore comes at 2.5 seconds and not at 2, when the old count would have completed.
    timer->setCountDownToTime(5);
    runtime->advance(1000);
    EXPECT_EQ(completions, 0) << "the old countdown ended without an event";
    EXPECT_EQ(text(), "00:04") << "the new countdown ticks from its own start";
    runtime->advance(4000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimerTextTest, StopKeepsTheTextAndSendsNothing) {
    timer->stopTimer();  // before any countdown: nothing
    timer->setCountDownToTime(5);
    runtime->advance(2000);
    timer->stopTimer();
    runtime->advance(10000);
    EXPECT_EQ(text(), "00:03");
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(timer->counting());
}

TEST_F(TimerTextTest, FullTextUntilTheNextTick) {
    timer->setCountDownToTime(5);
    runtime->advance(1000);
    // Changes just the text. The count goes on underneath, from 4 to 3 at the next tick.
    timer->showFull();
    EXPECT_EQ(text(), Localise::getText("247"));
    runtime->advance(1000);
    EXPECT_EQ(text(), "00:03");
}

TEST_F(TimerTextTest, CompletionListenerMayStartTheNextCountdown) {
    // Registered under another key than the fixture's listener, so both run. The old countdown
    // must be finished before the event goes out, or the count started here would be ended with
    // it.
    timer->addEventListener(TimerText::TIMER_COMPLETE, timer.get(), &textAtCompletion,
                            [this](rt::Event&) { timer->setCountDownToTime(3); });
    timer->setCountDownToTime(1);
    runtime->advance(1000);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(timer->counting());
    runtime->advance(3000);
    EXPECT_EQ(completions, 2);
}

TEST_F(TimerTextTest, DroppedWhileCountingStopsTicking) {
    timer->setCountDownToTime(5);
    runtime->advance(1000);
    // Drops the test's own reference while a tick is still due.
    timer.reset();
    runtime->advance(10000);  // no tick reaches the dropped clip
    EXPECT_EQ(completions, 0);
}

TEST_F(TimerTextTest, AddedToStageWithFullLivesShowsTheFullText) {
    auto* game = GameSingleton::getInstance();
    game->maxLives = 2;
    game->setLife(2);
    timer->txt->setText("x");
    runtime->stage().addChild(timer);
    EXPECT_EQ(text(), Localise::getText("247"));
    // Taken off before the life count changes, so the second half concerns the other clip alone.
    runtime->stage().removeChild(timer.get());

    auto other = rt::make<TimerText>();
    // One below the maximum: entering the stage then leaves the text as it was.
    game->setLife(1);
    other->txt->setText("x");
    runtime->stage().addChild(other);
    EXPECT_EQ(other->txt->text(), "x");
}

}  // namespace
}  // namespace svc_test
