#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

using testsupport::RuntimeTest;

TEST_F(RuntimeTest, TimersFireAtTheirTimeInSchedulingOrderAndDieWithTheirOwner) {
    std::vector<std::string> log;
    auto owner = std::make_shared<rt::Object>();
    rt::setTimeout([&] { log.push_back("scene 1600 @" + std::to_string(rt::getTimer())); }, 1600);
    rt::setTimeout([&] { log.push_back("state 1600"); }, 1600);
    rt::setTimeout([&] { log.push_back("owned"); }, 100, owner.get());
    auto cancelled = rt::setTimeout([&] { log.push_back("cancelled"); }, 50);
    rt::setTimeout(
        [&] {
            log.push_back("10");
            rt::setTimeout([&] { log.push_back("nested @" + std::to_string(rt::getTimer())); }, 0);
        },
        10);
    rt::clearTimeout(cancelled);
    owner.reset();
    rt().advance(1599);
    EXPECT_EQ(log, (std::vector<std::string>{"10", "nested @10"}));
    rt().advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"10", "nested @10", "scene 1600 @1600", "state 1600"}));
}

TEST_F(RuntimeTest, ATimerClearedByAnEarlierOneOfTheSameTimeNeverRuns) {
    std::vector<std::string> log;
    rt::TimerId later = 0;
    rt::setTimeout(
        [&] {
            log.push_back("first");
            rt::clearTimeout(later);
        },
        100);
    later = rt::setTimeout([&] { log.push_back("later"); }, 100);
    auto last = rt::setTimeout([&] { log.push_back("last"); }, 100);
    EXPECT_TRUE(rt().scheduler().pending(later));
    rt().advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(rt().scheduler().pending(later));
    EXPECT_FALSE(rt().scheduler().pending(last));
    rt::clearTimeout(last);  // a timer that has run is cleared without effect
}

TEST_F(RuntimeTest, PostedTasksRunOnALaterTurnBeforeLaterTimers) {
    std::vector<std::string> log;
    rt::setTimeout([&] { log.push_back("timer"); }, 5);
    rt().scheduler().post([&] { log.push_back("posted"); });
    EXPECT_TRUE(log.empty());  // never inside the call
    rt().advance(10);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer"}));
}

TEST_F(RuntimeTest, RepeatingTimerCountsAndCompletes) {
    // Ticks are due at 1000, 2000 and 3000. At 2500 two have come; by 7500 only the third is
    // added, and completion is told once.
    auto timer = std::make_shared<rt::Timer>(1000, 3);
    int ticks = 0, done = 0;
    timer->addEventListener(rt::Event::TIMER, nullptr, &ticks, [&](rt::Event&) { ++ticks; });
    timer->addEventListener(rt::Event::TIMER_COMPLETE, nullptr, &done, [&](rt::Event&) { ++done; });
    timer->start();
    rt().advance(2500);
    EXPECT_EQ(ticks, 2);
    rt().advance(5000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(timer->running());
}

TEST_F(RuntimeTest, WallClockMovesWithTheVirtualClockAndCanBeSet) {
    auto start = rt::wallTimeMs();
    rt().advance(60'000);
    EXPECT_EQ(rt::wallTimeMs() - start, 60'000);
    // Setting replaces the reading, and later advances count on from it: 5000 + 1000 = 6000.
    rt().wallClock().set(5'000);
    rt().advance(1'000);
    EXPECT_EQ(rt::wallTimeMs(), 6'000);
}

TEST_F(RuntimeTest, TweensEndOnTimeAndANewTweenOfAPropertyReplacesTheOld) {
    auto box = std::make_shared<rt::Shape>();
    rt().stage().addChild(box);
    box->alpha = 0;
    int firstDone = 0, secondDone = 0;
    // Tween times are in seconds, so 0.5 is 500 ms. Halfway, a quadratic ease-out stands at 1 -
    // 0.5 * 0.5 = 0.75.
    rt::Tween::to(box.get(), 0.5, {.alpha = 1.0, .onComplete = [&] { ++firstDone; }});
    rt().advance(250);
    EXPECT_GT(box->alpha, 0.5);  // quadratic ease-out runs ahead of linear
    EXPECT_LT(box->alpha, 1.0);
    // Started at 250, this one ends at 750. The first would have ended at 500, within the next
    // advance, so firstDone staying 0 shows that a replaced tween does not call back.
    rt::Tween::to(box.get(), 0.5, {.alpha = 0.0, .onComplete = [&] { ++secondDone; }});
    rt().advance(499);
    EXPECT_EQ(secondDone, 0);
    rt().advance(1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 0);
    EXPECT_DOUBLE_EQ(box->alpha, 0.0);

    // Stopping every tween of an object ends them without callbacks; a delay holds the start.
    box->x = 0;
    int killed = 0;
    // At 900 the delay of 1000 ms still holds, so the tween is stopped before it has moved
    // anything. The 2000 ms that follow would have covered the rest of the delay and the whole
    // run.
    rt::Tween::to(box.get(), 1.0, {.x = 100.0, .delay = 1.0, .onComplete = [&] { ++killed; }});
    rt().advance(900);
    EXPECT_EQ(box->x, 0);
    rt::Tween::killTweensOf(box.get());
    rt().advance(2000);
    EXPECT_EQ(killed, 0);
    EXPECT_EQ(box->x, 0);
}

TEST_F(RuntimeTest, TimelinePausesAndResumes) {
    auto box = std::make_shared<rt::Shape>();
    rt().stage().addChild(box);
    auto tl = std::make_shared<rt::TweenTimeline>();
    int done = 0;
    tl->onComplete = [&] { ++done; };
    tl->insert(box.get(), 0, 1.0, {.y = 100.0, .ease = rt::Ease::LINEAR});
    rt().advance(500);
    EXPECT_NEAR(box->y, 50, 3);
    tl->pause();
    // Far longer than the 500 ms left, so an unchanged y shows that paused time does not count.
    rt().advance(2000);
    EXPECT_NEAR(box->y, 50, 3);
    tl->play();
    // About 500 ms remain and 600 pass: y must land on 100 exactly, without overshoot.
    rt().advance(600);
    EXPECT_DOUBLE_EQ(box->y, 100);
    EXPECT_EQ(done, 1);
}

TEST_F(RuntimeTest, DestroyedOwnersStopTheirTweens) {
    auto box = std::make_shared<rt::Shape>();
    bool called = false;
    rt::Tween::to(box.get(), 0.5, {.x = 10.0, .onComplete = [&] { called = true; }});
    // The box was not put on the stage, so this drops its last reference while the tween is still
    // running on it.
    box.reset();
    rt().advance(1000);
    EXPECT_FALSE(called);
}

}  // namespace
