// The order of work within one frame tick: equal-time behaviour and seeded play depend on it.
#include <gtest/gtest.h>

#include <utility>

#include "runtime/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

const char* kFrameArt = R"({"symbols": {"F_Clip": {"frames": 3}, "F_Still": {}}})";

// Notes its own release.
class Doomed : public rt::DisplayObject {
public:
    explicit Doomed(std::vector<std::string>& log) : log_(log) {}
    ~Doomed() override { log_.push_back("release"); }

private:
    std::vector<std::string>& log_;
};

class FrameTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        art(kFrameArt);
    }
    // A three-frame clip that logs "<name>" when it enters frame 2.
    std::shared_ptr<rt::MovieClip> clip(const std::string& name, bool playing = true) {
        auto c = rt::make<rt::MovieClip>("F_Clip");
        c->name = name;
        c->addFrameScript(2, [this, name] { log.push_back(name); });
        if (!playing) c->stop();
        return c;
    }
    // Advances the clock to the next frame tick.
    void nextTick() {
        auto n = rt().scheduler().tickCount();
        while (rt().scheduler().tickCount() == n) rt().advance(1);
    }
    void onEnterFrame(rt::DisplayObject& o, std::function<void()> fn) {
        o.addEventListener(rt::Event::ENTER_FRAME, nullptr, &o, [fn](rt::Event&) { fn(); });
    }
    std::vector<std::string> log;
};

TEST_F(FrameTest, PhasesRunTimersClipsEnterFrameTweensThenReleases) {
    rt().stage().addChild(clip("clip"));
    auto doomed = std::make_shared<Doomed>(log);
    rt().stage().addChild(doomed);
    auto listener = std::make_shared<rt::Sprite>();
    rt().stage().addChild(listener);
    onEnterFrame(*listener, [&] {
        log.push_back("enter");
        rt().stage().removeChild(doomed.get());
        doomed.reset();
    });
    auto timeline = std::make_shared<rt::TweenTimeline>();
    timeline->insert(listener.get(), 0, 0.01, {.x = 5});
    timeline->onComplete = [&] { log.push_back("tween"); };
    rt::setTimeout([&] { log.push_back("timer"); }, 1000 / rt::Scheduler::FRAME_RATE);  // due with the tick: runs first

    nextTick();
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "clip", "enter", "tween", "release"}));
}

TEST_F(FrameTest, ClipsAdvanceInTreeOrderOverTheClipsOnStageWhenThePhaseBegan) {
    // stage: [early, parent: [sprite: [inner], late], after]
    auto early = clip("early", false);
    auto parent = clip("parent");
    auto sprite = std::make_shared<rt::Sprite>();
    auto inner = clip("inner");
    auto late = clip("late", false);
    auto after = clip("after");
    std::shared_ptr<rt::MovieClip> born;
    rt().stage().addChild(early);
    rt().stage().addChild(parent);
    parent->addChild(sprite);
    sprite->addChild(inner);
    parent->addChild(late);
    rt().stage().addChild(after);
    // Started by an earlier clip's script, a later clip still moves this tick; an earlier one waits.
    parent->addFrameScript(2, [&] {
        log.push_back("parent");
        late->play();
    });
    after->addFrameScript(2, [&] {
        log.push_back("after");
        early->play();
        born = clip("born");  // a clip added during the phase moves from the next tick
        rt().stage().addChild(born);
    });

    nextTick();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "inner", "late", "after"}));
    log.clear();
    nextTick();
    EXPECT_EQ(log, (std::vector<std::string>{"early", "born"}));
}

TEST_F(FrameTest, ANestedClipKeepsMovingWhereverItIsMovedOnTheStage) {
    auto still = rt::make<rt::MovieClip>("F_Still");
    auto sprite = std::make_shared<rt::Sprite>();
    auto c = clip("c");
    rt().stage().addChild(still);
    rt().stage().addChild(sprite);
    still->addChild(c);
    // Moved on by a listener of its own removal.
    bool moveOn = false;
    c->addEventListener(rt::Event::REMOVED, nullptr, &log, [&](rt::Event&) {
        if (std::exchange(moveOn, false)) sprite->addChild(c);
    });
    struct Step {
        const char* what;
        std::function<void()> move;
        int frame;
    };
    const Step steps[] = {
        {"in a one-frame clip", [] {}, 2},
        {"moved on by its removal's listener",
         [&] {
             moveOn = true;
             still->removeChild(c.get());
         },
         3},
        {"its holder off the stage", [&] { rt().stage().removeChild(sprite.get()); }, 3},
        {"its holder inside the one-frame clip", [&] { still->addChild(sprite); }, 1},
        {"its holder raised to the top", [&] { still->setChildIndex(sprite.get(), 0); }, 2},
        {"moved straight into the one-frame clip", [&] { still->addChild(c); }, 3},
    };
    for (auto& step : steps) {
        step.move();
        nextTick();
        EXPECT_EQ(c->currentFrame(), step.frame) << step.what;
    }
    rt().stage().removeChildren();
    EXPECT_EQ(rt().stage().framedClipsBelow(), 0);
}

TEST_F(FrameTest, EnterFrameRunsInFirstSubscriptionOrderForObjectsOnStage) {
    std::vector<std::shared_ptr<rt::Sprite>> s;
    for (int i = 0; i < 4; ++i) {
        s.push_back(std::make_shared<rt::Sprite>());
        rt().stage().addChild(s.back());
    }
    auto logs = [&](int i) { return [&, i] { log.push_back("s" + std::to_string(i)); }; };
    onEnterFrame(*s[2], logs(2));
    onEnterFrame(*s[1], logs(1));
    onEnterFrame(*s[0], logs(0));
    // Dropping and taking a listener again keeps the object's place.
    s[1]->removeEventListener(rt::Event::ENTER_FRAME, nullptr, s[1].get());
    bool once = true;
    onEnterFrame(*s[1], [&] {
        log.push_back("s1");
        if (!once) return;
        once = false;
        rt().stage().removeChild(s[0].get());  // not called once off the stage
        onEnterFrame(*s[3], logs(3));          // called from the next tick
    });

    nextTick();
    EXPECT_EQ(log, (std::vector<std::string>{"s2", "s1"}));
    log.clear();
    rt().stage().addChild(s[0]);
    nextTick();
    EXPECT_EQ(log, (std::vector<std::string>{"s2", "s1", "s0", "s3"}));
}

}  // namespace
