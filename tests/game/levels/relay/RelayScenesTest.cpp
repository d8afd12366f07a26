// The relay scenes (their clip finds the cat and reports it) and the direct scenes (the cat
// can be tapped from the start).
#include <map>

#include "game/support/SceneFixture.h"
#include "levels/relay/RelayScene.h"

namespace scene_test {
namespace {

struct Case {
    std::string id;
    std::vector<Step> toCat;  // the last tick is the one on which the cat becomes live
    std::string clip = "level";
};

const std::vector<Case> CASES = {
    {"Level6", {ticks(8)}, "level6"},  // the first cat window opens on frame 9
    {"Level39", {}},                   // the cat walks from frame 1 on
    {"Level42", {tapStep("level/ballBtn"), ticks(132)}},
    {"Level43", {tapStep("level/bookBtn"), ticks(44)}},
    {"Level44", {tapStep("level/carBtn"), ticks(74)}},
    {"Level45", {tapStep("level/acBtn"), ticks(20)}},
    {"Level46", {tapStep("level/lBtn"), ticks(61)}},
    {"Level51", {tapStep("level/watchBtn"), ticks(22)}},
    {"Level52", {tapStep("level/remoteBtn"), ticks(39)}},
    {"Level53", {tapStep("level/fBtn"), ticks(50)}},
    {"Level54", {tapStep("level/phoneBtn"), ticks(47)}},
};

class RelayScenesTest : public SceneTest {
protected:
    // A finger pressed at `from`, moved in small steps to `to`; lifted there when `lift`.
    void drag(rt::Point from, rt::Point to, bool lift = true) {
        auto& stage = rt().stage();
        stage.pointerDown(from.x, from.y);
        moveTo(from, to);
        if (lift) stage.pointerUp(to.x, to.y);
    }
    void moveTo(rt::Point from, rt::Point to) {
        const int steps = 40;
        for (int i = 1; i <= steps; ++i)
            rt().stage().pointerMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    }
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.kind == Step::TAP) tap(s.path);
            else frames(s.ticks);
        }
    }
    // Counts the reports of a clip, beside the scene's own listener.
    int reports = 0;
    void countReports(rt::MovieClip* c) {
        c->addEventListener("kittyFound", nullptr, &reports, [this](rt::Event&) { ++reports; });
    }
};

TEST_F(RelayScenesTest, TheTableHoldsEveryPlainRelayScene) {
    std::vector<std::string> ids, rows;
    for (const Case& c : CASES) ids.push_back(c.id);
    for (const RelayRow& r : relayScenes.rows()) rows.push_back(r.id);
    EXPECT_EQ(ids, rows);
}

TEST_F(RelayScenesTest, TheClipsReportIsOneFindClearedAfter1600Ms) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.id);
        meows = 0;
        sceneChildrenAtNextLevel = -1;
        show(c.id);
        const std::string cat = c.clip + "/kittyBtn";
        if (!c.toCat.empty()) {
            EXPECT_FALSE(live(cat)) << "the cat answers before the trigger";
            std::vector<Step> steps = c.toCat;
            steps.back().ticks -= 1;
            run(steps);
            EXPECT_FALSE(live(cat)) << "the cat answers before its frame";
            frames(1);
        }
        ASSERT_TRUE(live(cat));
        const int finds = catFinds();
        expectCatTakesTaps(at(cat), c.id);
        tap(cat);
        EXPECT_EQ(meows, 1);
        EXPECT_EQ(catFinds(), finds + 1);
        // A clip that reports again changes nothing.
        clip(c.clip)->dispatchEvent(std::string("kittyFound"));
        EXPECT_EQ(meows, 1);
        expectClearedAfter1600(*scene);
        EXPECT_EQ(sceneChildrenAtNextLevel, 0);
        EXPECT_EQ(catFinds(), finds + 1);
        rt().advance(2000);
    }
}

// Trigger-and-rest clips: the cat is dead before its frame, the trigger answers once.
TEST_F(RelayScenesTest, TriggerAndRestClipsPlayOncePerLevel) {
    struct Rest {
        std::string id, trigger;
        int catFrame;
    };
    for (const Rest& r : std::vector<Rest>{{"Level42", "ballBtn", 134},
                                           {"Level43", "bookBtn", 46},
                                           {"Level44", "carBtn", 76},
                                           {"Level45", "acBtn", 22},
                                           {"Level46", "lBtn", 63},
                                           {"Level52", "remoteBtn", 41},
                                           {"Level53", "fBtn", 52},
                                           {"Level54", "phoneBtn", 49}}) {
        SCOPED_TRACE(r.id);
        meows = 0;
        show(r.id);
        if (at("level/kittyBtn")) click("level/kittyBtn");  // the art may bring the cat out later
        EXPECT_EQ(meows, 0);
        tap("level/" + r.trigger);
        frames(3);
        EXPECT_EQ(clip()->currentFrame(), 5);
        if (at("level/" + r.trigger)) click("level/" + r.trigger);
        EXPECT_EQ(clip()->currentFrame(), 5) << "a second trigger tap restarted the clip";
        frames(r.catFrame + 40);
        EXPECT_EQ(clip()->currentFrame(), r.catFrame);
        EXPECT_FALSE(clip()->isPlaying());
    }
}

// The cuckoo clock: a missed window brings it back to rest with the watch armed again, and the
// next pass opens a new window.
TEST_F(RelayScenesTest, Level51MissedWindowReturnsTheClockToRest) {
    show("Level51");
    tap("level/watchBtn");
    frames(22);  // frame 24
    EXPECT_TRUE(live("level/kittyBtn"));
    frames(36);  // frame 60: the last of the window
    EXPECT_TRUE(live("level/kittyBtn"));
    frames(1);  // frame 61: back to rest
    EXPECT_EQ(clip()->currentFrame(), 1);
    EXPECT_FALSE(clip()->isPlaying());
    EXPECT_FALSE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    EXPECT_TRUE(live("level/watchBtn"));
    tap("level/watchBtn");
    EXPECT_FALSE(at("level/watchBtn")->hasEventListener(rt::Event::CLICK)) << "frame 2 disarms the watch";
    frames(22);
    tap("level/kittyBtn");
    EXPECT_EQ(meows, 1);
}

// The running loops: Level39's cat cannot be tapped on frames 65 to 70; Level6's clip reports
// again only in a later window.
TEST_F(RelayScenesTest, RunningLoopsArmTheCatInWindowsOnly) {
    show("Level39");
    frames(63);  // frame 64
    EXPECT_TRUE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    for (int f = 65; f <= 70; ++f) {
        frames(1);
        EXPECT_FALSE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK)) << "frame " << f;
    }
    frames(1);  // frame 71, still behind the pillar
    EXPECT_TRUE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    frames(146 - 71);  // frame 146 plays the loop from frame 1 again
    EXPECT_EQ(clip()->currentFrame(), 1);
    EXPECT_TRUE(at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));

    show("Level6");
    countReports(clip("level6"));
    frames(8);  // frame 9: the first window
    tap("level6/kittyBtn");
    tap("level6/kittyBtn");
    EXPECT_EQ(reports, 1);
    frames(19);  // frame 28: the next window, with a cat button of its own
    tap("level6/kittyBtn");
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(meows, 1) << "the scene ran its find once";
}

// Level6 shows each window's cat long enough to catch: at least 1.2 s (29 frames at 24 a
// second), tappable all that time, eight windows a loop.
TEST_F(RelayScenesTest, Level6ShowsEachCatLongEnoughToCatch) {
    show("Level6");
    std::map<int, int> liveFrames;  // by the window's placement
    for (int f = 1; f <= clip("level6")->totalFrames(); ++f) {
        for (auto& c : clip("level6")->children())
            if (c->name == "kittyBtn" && c->visible && c->hasEventListener(rt::Event::CLICK))
                ++liveFrames[c->placementIndex];
        frames(1);
    }
    ASSERT_EQ(liveFrames.size(), 8u);
    for (const auto& [window, n] : liveFrames) EXPECT_GE(n, 29) << "a window shows its cat " << n << " frames";
}

// Level14: five taps at the rests reach the cat; taps while the clip plays skip nothing; the
// winning tap sets catFoundThisLevel before the clip reports.
TEST_F(RelayScenesTest, Level14FiveTapsAtRestReachTheCat) {
    show("Level14");
    const int rests[] = {27, 48, 67, 89};
    int from = 1;
    for (int rest : rests) {
        tap("frameBtn");
        frames(3);
        tap("frameBtn");  // while playing
        frames(rest - from);
        EXPECT_EQ(clip()->currentFrame(), rest);
        EXPECT_FALSE(clip()->isPlaying());
        from = rest;
    }
    EXPECT_FALSE(gs->catFoundThisLevel);
    EXPECT_EQ(meows, 0);
    expectCatTakesTaps(at("frameBtn"), "Level14");
    tap("frameBtn");
    EXPECT_TRUE(gs->catFoundThisLevel) << "set at the winning tap";
    EXPECT_EQ(meows, 0);
    frames(1);  // frame 90: the report
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    tap("frameBtn");
    rt().advance(1600);
    EXPECT_GT(scene->numChildren(), 0) << "Level14 never clears";
    EXPECT_EQ(meows, 1);
}

// Level29: the door answers only while the machine runs; after the cat's window the machine
// rests again and the scene still waits for it.
TEST_F(RelayScenesTest, Level29MachineDoorAndCat) {
    show("Level29");
    EXPECT_FALSE(at("level/doorBtn"));
    tap("level/machineBtn");
    frames(1);  // frame 3: the door is armed
    EXPECT_TRUE(live("level/doorBtn"));
    frames(60);  // the machine loops over frames 4 to 40
    EXPECT_GE(clip()->currentFrame(), 4);
    EXPECT_LE(clip()->currentFrame(), 40);
    tap("level/doorBtn");
    EXPECT_EQ(clip()->currentFrame(), clip()->frameOfLabel("openDoor"));
    frames(8);  // frame 49
    EXPECT_TRUE(live("level/kittyBtn"));
    frames(28);  // frame 77: the window closes
    EXPECT_FALSE(at("level/kittyBtn") && at("level/kittyBtn")->hasEventListener(rt::Event::CLICK));
    frames(2);  // frame 79: at rest
    EXPECT_EQ(clip()->currentFrame(), 1);
    EXPECT_EQ(meows, 0);

    tap("level/machineBtn");
    frames(30);
    tap("level/doorBtn");
    frames(8);
    expectCatTakesTaps(at("level/kittyBtn"), "Level29");
    tap("level/kittyBtn");
    EXPECT_EQ(meows, 1);
    frames(10);
    if (at("level/kittyBtn")) click("level/kittyBtn");
    EXPECT_EQ(meows, 1);
    rt().advance(1600);
    EXPECT_GT(scene->numChildren(), 0) << "Level29 never clears";
}

TEST_F(RelayScenesTest, Level1IsArmedAndCountsTapsFromItsConstruction) {
    gs->game_on = false;
    auto made = rt::ClassRegistry::get().create("Level1");
    EXPECT_TRUE(gs->game_on);
    made.reset();
    show("Level1");
    expectCatTakesTaps(at("kittyBtn"), "Level1");
    tap("kittyBtn");
    EXPECT_EQ(meows, 1);
    rt().advance(1600);
    EXPECT_EQ(scene->numChildren(), 0);
}

// Level3: one of three poses, each equally likely from the random draw; the cloths hide the
// cat until they are pulled down; the scene goes blank at the winning tap.
TEST_F(RelayScenesTest, Level3ShowsTheDrawnPoseAndGoesBlankAtTheFind) {
    for (int pose = 1; pose <= 3; ++pose) {
        SCOPED_TRACE(pose);
        meows = 0;
        rt().random().script({(pose - 1) / 3.0 + 0.1});
        show("Level3");
        EXPECT_EQ(clip("kitty")->currentFrame(), pose);
        EXPECT_FALSE(clip("kitty")->isPlaying());
        // Pull the cloth over the pose down until it falls.
        auto* cloth = at<rt::DisplayObjectContainer>("sadi" + std::to_string(pose) + "/the_saadi");
        ASSERT_TRUE(cloth);
        rt::Point p = cloth->localToGlobal({0, 0});
        drag(p, {p.x, p.y + 350});
        frames(40);
        expectCatTakesTaps(at("kitty"), "Level3");
        tap("kitty");
        EXPECT_EQ(meows, 1);
        EXPECT_EQ(scene->numChildren(), 0) << "cleared at once";
    }
}

// The cloth: straight down only, by at most 310 px, no higher than its rest; released short of
// 420 it stays and can be grabbed again; at 420 it falls on the next frame and takes no more
// presses; the finger sliding off it ends the drag.
TEST_F(RelayScenesTest, Level3ClothDragsStraightDownAndFallsAt420) {
    show("Level3");
    auto* sadi = clip("sadi2");
    auto* cloth = at<rt::DisplayObjectContainer>("sadi2/the_saadi");
    ASSERT_TRUE(cloth);
    const double x0 = cloth->x, y0 = cloth->y;
    ASSERT_GE(y0, 110);
    rt::Point p = cloth->localToGlobal({0, 0});
    auto& stage = rt().stage();

    stage.pointerDown(p.x, p.y);
    moveTo(p, {p.x + 30, p.y - 50});  // sideways and up
    EXPECT_EQ(cloth->x, x0);
    EXPECT_EQ(cloth->y, y0);
    moveTo({p.x + 30, p.y - 50}, {p.x, p.y + 419 - y0});
    EXPECT_EQ(cloth->y, 419);
    stage.pointerUp(p.x, p.y + 419 - y0);
    frames(3);
    EXPECT_EQ(cloth->y, 419) << "released, it stays";
    EXPECT_EQ(sadi->currentFrame(), 1);

    // Grabbed again, dragged past the end: held at rest + 310, and the fall starts.
    drag({p.x, p.y + 419 - y0}, {p.x, p.y + 500}, false);
    EXPECT_EQ(cloth->y, y0 + 310);
    EXPECT_EQ(sadi->currentFrame(), 1);
    frames(1);
    EXPECT_TRUE(sadi->isPlaying());
    EXPECT_FALSE(cloth->hasEventListener(rt::Event::MOUSE_DOWN));
    stage.pointerUp(p.x, p.y + 500);
    frames(40);
    EXPECT_EQ(sadi->currentFrame(), 29);
    EXPECT_FALSE(sadi->isPlaying());

    // Sliding off a cloth ends its drag.
    auto* other = at<rt::DisplayObjectContainer>("sadi1/the_saadi");
    rt::Point q = other->localToGlobal({0, 0});
    drag(q, {q.x, q.y + 40}, false);
    EXPECT_EQ(other->y, y0 + 40);
    moveTo({q.x, q.y + 40}, {q.x + 300, q.y + 40});  // off the cloth, sideways
    moveTo({q.x + 300, q.y + 40}, {q.x, q.y + 200});
    EXPECT_EQ(other->y, y0 + 40) << "the drag ended when the finger left the cloth";
    stage.pointerUp(q.x, q.y + 200);
}

TEST_F(RelayScenesTest, Level26GoesBlankAndLevel58ClearsLater) {
    show("Level26");
    expectCatTakesTaps(at("level/kittyBtn"), "Level26");
    tap("level/kittyBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(scene->numChildren(), 0);
    show("Level58");
    expectCatTakesTaps(at("level/kitty"), "Level58");
    tap("level/kitty");
    EXPECT_EQ(meows, 2);
    EXPECT_GT(scene->numChildren(), 0);
    rt().advance(1600);
    EXPECT_EQ(scene->numChildren(), 0);
}

}  // namespace
}  // namespace scene_test
