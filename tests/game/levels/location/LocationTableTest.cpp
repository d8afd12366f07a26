// The location scenes come from their table in the data folder: a new row and its art make a
// new playable scene; a broken table is reported and leaves the sound rows playable.
#include <typeindex>

#include "game/support/SceneFixture.h"
#include "game/support/SceneTables.h"
#include "levels/location/LocationScene.h"
#include "runtime/Loader.h"
#include "support/TempDir.h"

namespace scene_test {
namespace {

// A copy of the shipped data folder with one more row of the Backyard series, Backyard5, and
// the art given for it.
rt::RuntimeOptions withBackyard5(rt::RuntimeOptions options, testsupport::TempDir& data, const std::string& art) {
    return scene_test::copyDataWithRow(std::move(options), data, "location",
                                       {{"id", "Backyard5"},
                                        {"listed", {"bObj1", "bObj2", "bObj3", "bObj4"}},
                                        {"hiding", "bObj3"},
                                        {"art", {{"layout", "loc_base_Backyard"}}}},
                                       "scenes-location2.json", art);
}

// The row's art is the symbol that tools/gen_scenes_location_art.py writes for such a row.
class NewLocationRow : public SceneTest {
protected:
    rt::RuntimeOptions options() override {
        return withBackyard5(
            SceneTest::options(), data,
            R"({"symbols": {"Backyard5": {"base": "loc_base_Backyard", "frames": 1, "stops": "all"}}})");
    }
    testsupport::TempDir data;
};

TEST_F(NewLocationRow, IsAClassWithSoundArtAndPlaysToTheFind) {
    rt::ClassId cls = scene_test::expectRowClass(rt(), "Backyard5", 4);
    ASSERT_TRUE(cls);

    show("Backyard5");
    EXPECT_EQ(rt::classOfObject(scene.get()), cls);
    auto* window = at<InteractiveObject>("bObj3");
    ASSERT_TRUE(tapOn(window));
    ASSERT_EQ(window->currentFrame(), 3);
    rt::DisplayObject* cat = window->iObj() ? window->iObj()->getChildByName("catBtn") : nullptr;
    ASSERT_TRUE(cat);
    frames(8);
    ASSERT_TRUE(tapOn(cat));
    EXPECT_EQ(meows, 1);
    EXPECT_EQ(catFinds(), 1);
    EXPECT_TRUE(gs->catFoundThisLevel);
}

// The same row with two objects of a tappable kind that only this folder's art knows, with an
// empty animation of its own: no code names them, the art alone makes them classes.
class NewLocationKind : public SceneTest {
protected:
    rt::RuntimeOptions options() override {
        return withBackyard5(SceneTest::options(), data, R"({"symbols": {
  "loc_look_by_Shed": {"frames": 1, "children": [{"rect": [-40, -30, 80, 60], "fill": "#c08552"}]},
  "loc_empty_by_Shed": {"frames": 16, "stops": [16], "children": [{"symbol": "loc_look_by_Shed", "frames": [1, 16]}]},
  "loc_cat_by_Shed": {"frames": 1, "children": [{"symbol": "loc_look_by_Shed"},
                                                {"symbol": "loc_CatBtn", "y": -10, "name": "catBtn"}]},
  "loc_obj_by_Shed": {"frames": 3, "stops": "all", "children": [
    {"symbol": "loc_look_by_Shed", "name": "iObj", "frames": [1, 1]},
    {"symbol": "loc_empty_by_Shed", "name": "iObj", "frames": [2, 2]},
    {"symbol": "loc_cat_by_Shed", "name": "iObj", "frames": [3, 3]}]},
  "Backyard5": {"base": "loc_base_Backyard", "frames": 1, "stops": "all", "children": [
    {"symbol": "loc_obj_by_Shed", "x": 130, "y": 300, "name": "bObj1"},
    {"symbol": "loc_obj_by_Shed", "x": 560, "y": 215, "name": "bObj3"}]}}})");
    }
    testsupport::TempDir data;
};

TEST_F(NewLocationKind, PlaysItsEmptyAnimationAndHidesTheCat) {
    rt::ClassId kind = rt::ClassRegistry::get().find("loc_obj_by_Shed");
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->needs.children.size(), 3u);  // an iObj on each frame, as every tappable object
    EXPECT_TRUE(rt::ClassRegistry::get().find("loc_empty_by_Shed"));
    EXPECT_FALSE(rt::ClassRegistry::get().find("loc_look_by_Shed"));  // a look is no class

    show("Backyard5");
    auto* shed = at<InteractiveObject>("bObj1");
    ASSERT_TRUE(shed);
    ASSERT_TRUE(tapOn(shed));
    EXPECT_EQ(shed->currentFrame(), 2);
    frames(20);
    EXPECT_EQ(shed->currentFrame(), 1);  // its empty animation reported its end

    auto* hiding = at<InteractiveObject>("bObj3");
    ASSERT_TRUE(hiding);
    ASSERT_TRUE(tapOn(hiding));
    rt::DisplayObject* cat = hiding->iObj() ? hiding->iObj()->getChildByName("catBtn") : nullptr;
    ASSERT_TRUE(cat);
    ASSERT_TRUE(tapOn(cat));
    EXPECT_EQ(catFinds(), 1);
}

// The shipped table again, with each runtime: a row of another data folder leaves no class behind.
TEST_F(SceneTest, TheShippedTableHasNoRowOfAnotherDataFolder) {
    EXPECT_FALSE(rt::ClassRegistry::get().find("Backyard5"));
    EXPECT_TRUE(rt::ClassRegistry::get().find("Backyard4"));
    EXPECT_FALSE(rt::ClassRegistry::get().find("loc_obj_by_Shed"));  // nor a kind of its art
}

class BrokenLocationTable : public SceneTest {
protected:
    void TearDown() override {
        locationScenes.load(rt().loader());  // the shipped rows back
        SceneTest::TearDown();
    }
    static std::string table(const std::string& rows) {
        return R"({"scenes": [{"id": "Backyard1", "listed": ["bObj1", "bObj2"], "hiding": "bObj1"})" + rows + "]}";
    }
};

TEST_F(BrokenLocationTable, EachFaultIsNamedAndTheSoundRowsStay) {
    struct Case {
        std::string text, problem;
        bool rowsStay;
    };
    const std::vector<Case> cases = {
        {"", "not a scene table", false},
        {"{\"scenes\": [", "not a scene table", false},
        {"{\"rows\": []}", "not a scene table", false},
        {table(R"(, {"listed": ["a"]})"), "a row has no id", true},
        {table(R"(, {"id": "X1", "listed": ["a"], "hiding": "b"})"), "hides the cat in 'b', which it does not list",
         true},
        {table(R"(, {"id": "X1", "listed": ["a"], "hidding": "a"})"), "unknown field 'hidding'", true},
        {table(R"(, {"id": "X1", "listed": "a"})"), "bad 'listed'", true},
        {table(R"(, {"id": "X1", "listed": ["a"], "toyClip": "4"})"), "bad 'toyClip'", true},
        {table(R"(, {"id": "X1"})"), "lists no object", true},
        {table(R"(, {"id": "Backyard1", "listed": ["a"]})"), "'Backyard1' is there twice", true},
        {table(R"(, {"id": "Canteen5", "listed": ["a"], "hiding": "a"})"), "'Canteen5' names a class of other code",
         true},
        {table(R"(, {"id": "HomeScreen", "listed": ["a"], "hiding": "a"})"), "'HomeScreen' names a class of other code",
         true},
    };
    for (const auto& c : cases) {
        auto problems = locationScenes.load(c.text, "t.json");
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find("t.json: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        EXPECT_EQ(locationScenes.rows().size(), c.rowsStay ? 1u : 0u) << c.text;
        EXPECT_EQ(rt::ClassRegistry::get().find("Backyard1") != nullptr, c.rowsStay) << c.text;
        EXPECT_FALSE(rt::ClassRegistry::get().find("X1")) << c.text;
        EXPECT_FALSE(rt::ClassRegistry::get().find("Backyard2")) << c.text;
        ASSERT_TRUE(rt::ClassRegistry::get().find("Canteen5"));
        EXPECT_EQ(rt::ClassRegistry::get().find("Canteen5")->type, std::type_index(typeid(Canteen5))) << c.text;
    }
    show("Backyard1");
    EXPECT_TRUE(tapOn("bObj1"));
}

// A row with no hiding object describes a scene with code of its own: the runtime's table gives
// that class its art's needs; a class that declares needs of its own keeps them.
TEST_F(BrokenLocationTable, RowsOfScenesWithCodeGiveTheirNeeds) {
    auto& registry = rt::ClassRegistry::get();
    const size_t homeNeeds = registry.find("HomeScreen")->needs.children.size();
    auto problems =
        locationScenes.load(R"({"scenes": [{"id": "Canteen5", "listed": ["cObj1", "cObj2"], "alsoNeeds": ["x9"]},
                                                     {"id": "HomeScreen", "listed": ["a"]}]})",
                            "t.json");
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::vector<std::string> names;
    for (const auto& c : registry.find("Canteen5")->needs.children) names.push_back(c.path);
    EXPECT_EQ(names, (std::vector<std::string>{"cObj1", "cObj2", "x9"}));
    EXPECT_EQ(registry.find("HomeScreen")->needs.children.size(), homeNeeds);
}

TEST_F(BrokenLocationTable, AMissingFileIsNamedAndMakesNoScene) {
    testsupport::TempDir empty;
    auto problems = locationScenes.load(rt::Loader(empty.path()));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("levels/location.json: cannot be read"), std::string::npos) << problems[0];
    EXPECT_TRUE(locationScenes.rows().empty());
    EXPECT_FALSE(rt::ClassRegistry::get().create("Backyard1"));
}

}  // namespace
}  // namespace scene_test
