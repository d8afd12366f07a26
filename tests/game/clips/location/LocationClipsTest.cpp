// The clips on the frames of the tappable objects, seen through the scenes that hold them.
#include "game/support/SceneFixture.h"

namespace scene_test {
namespace {

// Taps objects in the location scenes and follows their clips frame by frame. The holder rests on
// frame 1 and a tap sends it to frame 2 for an empty animation or to frame 3 for one with a cat;
// iObj() gives the clip on the current frame. When that clip reports its end the holder returns to
// frame 1, while a tap on the cat raises meows. open() makes the first tap, so a test starts with
// the inner clip on its frame 1. Clips that wait, restart or keep the cat shown have tests of
// their own.
class LocationClips : public SceneTest {
protected:
    InteractiveObject* open(const std::string& scene, const std::string& object) {
        show(scene);
        auto* o = at<InteractiveObject>(object);
        EXPECT_TRUE(tapOn(o)) << scene << "/" << object;
        return o;
    }
    // Looks the cat up anew on each call, since the inner clip depends on the holder's frame. Call
    // it only while the holder is on its cat frame.
    rt::DisplayObject* cat(InteractiveObject* o) { return o->iObj()->getChildByName("catBtn"); }
};

struct EndCase {
    std::string scene, object;
    int endFrame;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.scene << "/" << c.object << " ends at " << c.endFrame; }
// Test names may hold only letters, digits and underscores and must be unique within a suite, so
// scene and object are joined by an underscore.
std::string endCaseName(const ::testing::TestParamInfo<EndCase>& i) { return i.param.scene + "_" + i.param.object; }

class EmptyAnimationEnd : public LocationClips, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EmptyAnimationEnd, ReportsAtItsEndFrameAndTheObjectIsIdleAgain) {
    auto* o = open(GetParam().scene, GetParam().object);
    ASSERT_EQ(o->currentFrame(), 2);
    // The clip starts on frame 1, so this leaves it one frame short of its end. For an end at 9,
    // seven steps reach frame 8 with the holder still on 2; the next step reaches 9 and sends the
    // holder back to 1.
    frames(GetParam().endFrame - 2);
    EXPECT_EQ(o->currentFrame(), 2);
    frames(1);
    EXPECT_EQ(o->currentFrame(), 1);
    ASSERT_TRUE(tapOn(o));  // the next tap plays a fresh animation from its frame 1
    EXPECT_EQ(o->currentFrame(), 2);
    EXPECT_EQ(o->iObj()->currentFrame(), 1);
}

INSTANTIATE_TEST_SUITE_P(Shortest_Longest_AndOthers, EmptyAnimationEnd,
                         ::testing::Values(EndCase{"RestaurentKitchen1", "RkObj3", 9},
                                           EndCase{"YardMumbai2", "bird", 97}, EndCase{"Backyard2", "bObj3", 44},
                                           EndCase{"DhobiGhat2", "dgObj1", 49}, EndCase{"StoreRoom1", "SrObj4", 36}),
                         endCaseName);

class CatHidesAgain : public LocationClips, public ::testing::WithParamInterface<EndCase> {};

TEST_P(CatHidesAgain, AnUntappedCatHidesAtTheClipsEndAndShowsAnewAtTheNextTap) {
    auto* o = open(GetParam().scene, GetParam().object);
    ASSERT_EQ(o->currentFrame(), 3);
    frames(GetParam().endFrame - 2);
    EXPECT_EQ(o->currentFrame(), 3);
    frames(1);
    EXPECT_EQ(o->currentFrame(), 1);
    // A cat that hides by itself is no find; only the tap on it further down counts.
    EXPECT_EQ(meows, 0);

    ASSERT_TRUE(tapOn(o));
    ASSERT_EQ(o->currentFrame(), 3);
    EXPECT_EQ(o->iObj()->currentFrame(), 1);
    ASSERT_TRUE(tapOn(cat(o)));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
}

INSTANTIATE_TEST_SUITE_P(ResetClips, CatHidesAgain,
                         ::testing::Values(EndCase{"SlideMumbai1", "pString", 70}, EndCase{"SlideMumbai3", "car", 100},
                                           EndCase{"YardMumbai1", "bird", 99}, EndCase{"YardMumbai3", "drain", 48}),
                         endCaseName);

TEST_F(LocationClips, TheWardrobeWaitsAtFrame18ForOneTapOnItself) {
    auto* o = open("BedroomMumbai3", "wardrobe");
    rt::MovieClip* clip = o->iObj();
    // From frame 1, 17 steps reach 18. The ten steps after that show that the clip waits there and
    // is not just passing.
    frames(17);
    EXPECT_EQ(clip->currentFrame(), 18);
    frames(10);
    EXPECT_EQ(clip->currentFrame(), 18);
    ASSERT_TRUE(tapOn(clip, cat(o)));
    EXPECT_FALSE(clip->hasEventListener(rt::Event::CLICK));  // only the first tap plays it on
    frames(5);
    EXPECT_EQ(clip->currentFrame(), 23);
    // From 23, 60 steps would lead to 83, so frame 76 is where the clip stops. The holder stays on
    // 3 with the cat still to be found.
    frames(60);
    EXPECT_EQ(clip->currentFrame(), 76);
    EXPECT_EQ(o->currentFrame(), 3);
    EXPECT_EQ(meows, 0);
    ASSERT_TRUE(tapOn(cat(o)));
    EXPECT_EQ(meows, 1);
}

TEST_F(LocationClips, TheCrowRestartsOnceOnItsWayInAndFliesOffFromItsRest) {
    auto* o = open("FishMarketLevel5", "crow");
    rt::MovieClip* clip = o->iObj();
    auto* crow = clip->getChildByName("crowBtn");
    frames(10);
    // The crow is on frame 11 by now, and the tap throws it back to frame 2. Five steps later it
    // is on 7, where another tap changes nothing.
    ASSERT_TRUE(tapOn(crow, cat(o)));
    EXPECT_EQ(clip->currentFrame(), 2);
    frames(5);
    tapOn(crow, cat(o));  // the first handler is gone: no second restart
    EXPECT_EQ(clip->currentFrame(), 7);
    // 70 steps from frame 7 would pass 72, so the crow has come to rest there. From then on a tap
    // means flying off.
    frames(70);
    EXPECT_EQ(clip->currentFrame(), 72);
    EXPECT_FALSE(clip->isPlaying());
    ASSERT_TRUE(tapOn(crow, cat(o)));
    EXPECT_EQ(clip->currentFrame(), clip->frameOfLabel("crowFly"));
    EXPECT_FALSE(crow->hasEventListener(rt::Event::CLICK));
    frames(60);
    EXPECT_EQ(clip->currentFrame(), 150);
    EXPECT_EQ(o->currentFrame(), 3);  // it never reports: the cat stays shown
    ASSERT_TRUE(tapOn(cat(o)));
    EXPECT_EQ(meows, 1);
}

// Here the restart on the way in was never used. The first tap at rest must still make the crow
// fly, and must leave no click handler behind.
TEST_F(LocationClips, AnUntouchedCrowAtRestFliesOffAtItsFirstTap) {
    auto* o = open("FishMarketLevel5", "crow");
    rt::MovieClip* clip = o->iObj();
    frames(80);
    EXPECT_EQ(clip->currentFrame(), 72);
    ASSERT_TRUE(tapOn(clip->getChildByName("crowBtn"), cat(o)));
    EXPECT_EQ(clip->currentFrame(), clip->frameOfLabel("crowFly"));
    EXPECT_FALSE(clip->getChildByName("crowBtn")->hasEventListener(rt::Event::CLICK));
}

TEST_F(LocationClips, CatsThatRestStayShownUntilTapped) {
    // The falling fish (its own report is unheard) and the ghat bucket (its report too).
    for (auto [scene, object, end] : {EndCase{"FishMarketLevel1", "basket", 30}, EndCase{"DhobiGhat3", "dgObj3", 60}}) {
        meows = 0;
        auto* o = open(scene, object);
        // Runs 20 frames past the resting frame to show that the clip stays there and the holder
        // keeps the cat.
        frames(end + 20);
        EXPECT_EQ(o->currentFrame(), 3) << scene;
        EXPECT_EQ(o->iObj()->currentFrame(), end) << scene;
        ASSERT_TRUE(tapOn(cat(o)));
        EXPECT_EQ(meows, 1) << scene;
        // The same cat must not count twice, so meows stays at 1.
        tapOn(cat(o));
        EXPECT_EQ(meows, 1) << scene;
    }
}

}  // namespace
}  // namespace scene_test
