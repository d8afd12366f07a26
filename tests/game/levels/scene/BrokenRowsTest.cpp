// The trigger, tile and grid tables: each broken row is named and left out.
#include "game/support/SceneFixture.h"
#include "game/support/SceneTables.h"
#include "levels/grid/GridScene.h"
#include "levels/tile/TileScene.h"
#include "levels/trigger/TriggerScene.h"
#include "runtime/Loader.h"

namespace {

class BrokenRows : public scene_test::SceneTest {
protected:
    void TearDown() override {  // the shipped rows back
        triggerScenes.load(rt().loader());
        tileScenes.load(rt().loader());
        gridScenes.load(rt().loader());
        SceneTest::TearDown();
    }
};

TEST_F(BrokenRows, OfTheTriggerTable) {
    scene_test::expectEachNamed(
        [](const std::string& text, const std::string& source) { return triggerScenes.load(text, source); },
        R"({"id": "Level13", "triggers": [{"name": "bottelBtn"}]})", "Level13",
        {
            {R"({"id": "X1", "triggers": [{"name": "a", "rule": "twice"}]})", "has a bad 'rule'"},
            {R"({"id": "X1", "triggers": [{"name": "a"}], "cat": "scene"})", "has a bad 'cat'"},
            {R"({"id": "X1", "triggers": [{"name": "a"}], "clearing": 0})", "has a bad 'clearing'"},
            {R"({"id": "X1", "triggers": {"name": "a"}})", "has a bad 'triggers'"},
            {R"({"id": "X1", "triggers": [{"name": "a"}, {"name": "b", "fromFrame": -1}]})",
             "triggers 2 has a bad 'fromFrame'"},
            {R"({"id": "X1", "triggers": [{"name": "a", "form": 2}]})", "triggers 1 has an unknown field 'form'"},
            {R"({"id": "X1", "triggers": ["a"]})", "triggers 1 is not an object"},
            {R"({"id": "X1", "triggers": [{"rule": "repeatable"}]})", "triggers 1 names no button or report"},
            {R"({"id": "X1", "triggers": [{"name": "a", "clipReport": true, "hideOnTap": true}]})",
             "hides a report of the clip at its tap"},
            {R"({"id": "X1"})", "has no trigger"},
            {R"({"id": "X1", "clip": "", "triggers": [{"name": "a"}]})", "names no clip or no report"},
            {R"({"id": "X1", "triggers": [{"name": "a"}], "hideCatInConstructor": true})",
             "hides a cat button that it arms by listening"},
        });
}

TEST_F(BrokenRows, OfTheTileTable) {
    scene_test::expectEachNamed(
        [](const std::string& text, const std::string& source) { return tileScenes.load(text, source); },
        R"({"id": "Spell9", "targets": [3, 3, 3], "R": 4})", "Spell9",
        {
            {R"({"id": "X1", "targets": [2, 2, 2], "upper": "alpha2-frames"})", "has a bad 'upper'"},
            {R"({"id": "X1", "targets": [2, "2", 2], "R": 3})", "has a bad 'targets'"},
            {R"({"id": "X1", "targets": [2, 2, 2], "R": 3, "toFrame2": 1})", "has a bad 'toFrame2'"},
            {R"({"id": "X1", "targets": [2, 2, 2], "R": 3, "target": [1]})", "has an unknown field 'target'"},
            {R"({"id": "X1", "R": 3})", "has no tile"},
            {R"({"id": "X1", "targets": [2, 0, 2], "R": 3})", "has a target frame below 1"},
            {R"({"id": "X1", "targets": [2, 2, 2]})", "draws its start from 1 to an 'R' below 1"},
        });
}

TEST_F(BrokenRows, OfTheGridTable) {
    scene_test::expectEachNamed(
        [](const std::string& text, const std::string& source) { return gridScenes.load(text, source); },
        R"({"id": "Level11", "figure": "basket", "find": "basket", "rows": 1, "columns": 3})", "Level11",
        {
            {R"({"id": "X1", "figure": "vase", "find": "break", "rows": 1, "columns": 3})", "has a bad 'figure'"},
            {R"({"id": "X1", "figure": "basket", "find": "basket", "draw": "dice", "rows": 1, "columns": 3})",
             "has a bad 'draw'"},
            {R"({"id": "X1", "figure": "basket", "find": "basket", "rows": 1, "columns": 3, "x0": "160"})",
             "has a bad 'x0'"},
            {R"({"id": "X1", "figure": "basket", "find": "basket", "rows": 0, "columns": 3})", "has a bad 'rows'"},
            {R"({"id": "X1", "figure": "basket", "find": "basket", "rows": 1})", "has no 'columns'"},
            {R"({"id": "X1", "find": "break", "rows": 1, "columns": 3})", "has no 'figure'"},
            {R"({"id": "X1", "figure": "pyramid", "find": "break", "rows": 1, "columns": 3})",
             "names a find that its figure cannot give"},
        });
}

}  // namespace
