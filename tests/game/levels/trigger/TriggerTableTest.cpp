// The trigger scenes come from their table in the data folder: a new row and its art make a
// new playable scene.
#include "game/support/SceneFixture.h"
#include "game/support/SceneTables.h"
#include "levels/trigger/TriggerScene.h"

namespace scene_test {
namespace {

// A copy of the shipped data folder with one more trigger row and its art: Level13's look with
// a trigger of its own name that hides at its tap, and a clearing at once.
class NewTriggerRow : public SceneTest {
protected:
    rt::RuntimeOptions options() override {
        return scene_test::copyDataWithRow(
            SceneTest::options(), data, "trigger",
            {{"id", "Level70"}, {"triggers", {{{"name", "corkBtn"}, {"hideOnTap", true}}}}, {"clearing", "now"}},
            "scenes-first2.json", R"({"symbols": {"Level70": {"base": "Level13", "remove": ["bottelBtn"],
                "children": [{"name": "corkBtn", "symbol": "scn2_BottleBtn", "x": 250, "y": 215}]}}})");
    }
    testsupport::TempDir data;
};

TEST_F(NewTriggerRow, IsAClassWithSoundArtAndPlaysToTheFind) {
    rt::ClassId cls = scene_test::expectRowClass(rt(), "Level70", 3);  // the clip, the trigger, the cat button
    ASSERT_TRUE(cls);

    show("Level70");
    EXPECT_FALSE(live("kittyBtn"));
    tap("corkBtn");
    EXPECT_FALSE(at("corkBtn")->visible);
    frames(96);
    EXPECT_FALSE(live("kittyBtn")) << "the cat answers before the report";
    frames(1);
    ASSERT_TRUE(live("kittyBtn"));
    tap("kittyBtn");
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_EQ(childrenAtMeow, 0) << "the row clears at once, before the meow";
}

}  // namespace
}  // namespace scene_test
