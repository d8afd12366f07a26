// The location scenes inside the whole app: the sequencer hands them out, the level host
// shows them, the shell counts their taps, and the toy reaches the game state.
#include <set>

#include "game/support/SceneFixture.h"
#include "levels/location/LocationScene.h"
#include "runtime/Script.h"

namespace scene_test {
namespace {

// Searches depth first and tests an object before its children, so the outermost match on the
// first branch wins; null when nothing has the class.
rt::DisplayObject* findByClass(rt::DisplayObject& o, const std::string& cls) {
    if (o.className() == cls) return &o;
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (auto& ch : c->children())
            if (auto* f = findByClass(*ch, cls)) return f;
    return nullptr;
}

class InAppPlay : public SceneTest {
protected:
    void SetUp() override {
        // Past the scene fixture's set-up on purpose: no stand-ins, the shell makes everything.
        RuntimeTest::SetUp();  // NOLINT(bugprone-parent-virtual-call)
        ASSERT_TRUE(rt().start("Main"));
        rt().advance(200);
        if (auto* accept = rt::findByNamePath(rt().stage(), "eula_mc/accept")) tapOn(accept);
        rt().advance(7000);
        gs = GameSingleton::getInstance();
    }
    void TearDown() override {
        scene.reset();
        rt().stage().removeChildren();
        rt().drainDeferred();
        GameSingleton::resetForTests();
        RuntimeTest::TearDown();  // NOLINT(bugprone-parent-virtual-call): as the set-up
    }
};

TEST_F(InAppPlay, AnEpisodesLocationScenesArePlayedThroughTheLevelHost) {
    ASSERT_TRUE(gs->_levelController) << "episodes.xml was not read";
    gs->startFromEpisode(2);  // Bedroom1 (with its toy), PackerMovers1 and CarParking among others
    rt().advance(100);
    ASSERT_EQ(gs->checkIfToyCollectedForEP(3).value_or(""), "locked");

    std::set<std::string> played;
    for (int level = 0; level < 10; ++level) {
        ASSERT_TRUE(gs->level);
        const std::string id = gs->level->name;
        auto* shown = dynamic_cast<rt::MovieClip*>(findByClass(rt().stage(), id));
        ASSERT_TRUE(shown) << id << " is not on the stage";
        scene = std::static_pointer_cast<rt::MovieClip>(shown->shared_from_this());
        const int tapsBefore = gs->clickCount;
        int taps = 0;
        if (const LocationRow* row = locationScenes.find(id); row && !row->hiding.empty()) {
            if (row->toyClip) {
                ASSERT_TRUE(tapOn(at("toy_click/toy_button"))) << id;
                ++taps;
            }
            auto* hiding = at<InteractiveObject>(row->hiding);
            ASSERT_TRUE(tapOn(hiding)) << id;
            ASSERT_TRUE(tapOn(hiding->iObj()->getChildByName("catBtn"))) << id;
            taps += 2;
            played.insert(id);
        } else if (id == "CarParking") {
            int chosen = static_cast<CarParking*>(shown)->ranNum;
            ASSERT_TRUE(tapOn("cp_" + std::to_string(chosen)));
            ASSERT_TRUE(tapOn("kitty"));
            taps = 2;
            played.insert(id);
        } else {
            gs->catFound(0, 0);  // another family's scene: not this test's matter
        }
        EXPECT_TRUE(gs->catFoundThisLevel) << id;
        EXPECT_EQ(gs->clickCount, tapsBefore - taps) << id << ": each tap counts once";
        scene.reset();
        rt().advance(1700);
        if (gs->levelIsEndScreen) break;
    }
    EXPECT_EQ(played, (std::set<std::string>{"Bedroom1", "PackerMovers1", "CarParking"}));
    EXPECT_EQ(gs->checkIfToyCollectedForEP(3).value_or(""), "available");
}

}  // namespace
}  // namespace scene_test
