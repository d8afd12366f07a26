// The toy scenes hand their toy to the game state; the toy clips arm only a locked toy.
#include "clips/toys/ToyClips.h"
#include "game/support/SceneFixture.h"
#include "levels/location/LocationScene.h"

namespace scene_test {
namespace {

// Follows a toy's tap from the clip in a scene to the flag in the game state. toys() fills the toy
// list with one status, show() opens a scene, and its clip takes up the status of its episode's
// entry. A locked toy is armed: the collecting tap makes the clip report, and the scene passes the
// report on by raising toyFoundFlag. The list has to be set before the scene is shown, and the
// flag has to be lowered by the test before it can prove another report.
class ToyRelay : public SceneTest {
protected:
    // The shipped toy list (episodes 3 to 16), every toy with the given status.
    void toys(const std::string& status) {
        // Starts from an empty list, so repeated calls in one test leave 14 entries, one for each
        // episode from 3 to 16.
        gs->toyList.clear();
        for (int n = 3; n <= 16; ++n) {
            ToyInfo t;
            t.episode_id = std::to_string(n);
            t.gift_box = "gift_" + std::to_string(n);
            t.instance = "toy_" + std::to_string(n);
            t.status = status;
            gs->toyList.push_back(t);
        }
        gs->toyListRead = true;
    }
    CollectibleToyClip* toy() { return at<CollectibleToyClip>("toy_click"); }
    // Gives null when the scene has no toy clip or the clip no longer has its button, so callers
    // can test it before tapping.
    rt::DisplayObject* button() { return toy() ? toy()->getChildByName("toy_button") : nullptr; }
};

struct StatusCase {
    std::string status;  // empty: no toy list entry for the clip
    bool armed;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << "status '" << c.status << "'"; }

class ToyStatus : public ToyRelay, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ToyStatus, OnlyALockedToyAnswersItsTap) {
    if (GetParam().status.empty()) gs->toyList.clear();
    else toys(GetParam().status);
    show("Bedroom1");
    // With an empty toy list the clip has no status at all, which reads as an empty string here.
    EXPECT_EQ(toy()->toyCollected.value_or(""), GetParam().status);
    EXPECT_EQ(toy()->armed(), GetParam().armed);
    // The button takes the tap whatever the status; only the reaction differs. An armed clip plays
    // on to frame 91 and rests, any other stays on frame 1.
    ASSERT_TRUE(tapOn(button()));
    EXPECT_EQ(gs->toyFoundFlag, GetParam().armed);
    frames(100);
    EXPECT_EQ(toy()->currentFrame(), GetParam().armed ? 91 : 1);
    EXPECT_EQ(meows, 0);
}

INSTANTIATE_TEST_SUITE_P(Statuses, ToyStatus,
                         ::testing::Values(StatusCase{"locked", true}, StatusCase{"available", false},
                                           StatusCase{"unlocked", false}, StatusCase{"", false}),
                         [](const auto& info) {
                             return info.param.status.empty() ? std::string("none") : info.param.status;
                         });

// Taps each scene's toy until the game state hears of it; afterwards nothing reports again.
TEST_F(ToyRelay, EveryToySceneRelaysItsToyOnceAtTheCollectingTap) {
    const std::map<std::string, int> tapsNeeded = {{"SlideMumbai2", 3}};
    for (const auto& row : locationScenes.rows()) {
        if (!row.toyClip) continue;
        toys(ToyInfo::LOCKED);
        gs->toyFoundFlag = false;
        show(row.id);
        ASSERT_TRUE(toy()) << row.id;
        ASSERT_TRUE(toy()->armed()) << row.id;
        int taps = tapsNeeded.count(row.id) ? tapsNeeded.at(row.id) : 1;
        for (int t = 1; t <= taps; ++t) {
            ASSERT_TRUE(tapOn(button())) << row.id << " tap " << t;
            frames(2);
            EXPECT_EQ(gs->toyFoundFlag, t == taps) << row.id << " after tap " << t;
        }
        gs->toyFoundFlag = false;
        frames(120);  // the collect animation, and Backyard4's chair with its own report
        if (rt::DisplayObject* b = button(); b && canTap(b)) tapOn(b);
        EXPECT_FALSE(gs->toyFoundFlag) << row.id << " reported its toy again";
        EXPECT_EQ(meows, 0);
    }
}

// This scene also holds a collectible, under the name toy_click. The object named toy just plays
// its empty animation, even while the toy is locked.
TEST_F(ToyRelay, TheTappableObjectNamedToyIsNoCollectible) {
    toys(ToyInfo::LOCKED);
    show("BedMumbai4");
    auto* horse = at<InteractiveObject>("toy");
    ASSERT_TRUE(tapOn(horse));
    EXPECT_EQ(horse->currentFrame(), 2);
    EXPECT_FALSE(gs->toyFoundFlag);
}

// The relay does not limit itself to one report: each event sent straight to it raises the flag
// again. Reporting only once is therefore up to the clip.
TEST_F(ToyRelay, EveryReportOfTheClipReachesTheGameState) {
    toys(ToyInfo::LOCKED);
    show("Canteen1");
    for (int i = 0; i < 3; ++i) {
        gs->toyFoundFlag = false;
        toy()->dispatchEvent(CollectibleToyClip::TOY_FOUND);
        EXPECT_TRUE(gs->toyFoundFlag) << i;
    }
}

}  // namespace
}  // namespace scene_test
