// The relay, blinking, pick and choice tables: a broken row is named with its file and left
// out, and the sound row beside it stays a class of its family.
#include <functional>
#include <typeindex>

#include "game/support/SceneFixture.h"
#include "levels/choice/ChoicePuzzle.h"
#include "levels/peek/PeekScene.h"
#include "levels/pick/PickScenes.h"
#include "levels/relay/RelayScene.h"

namespace scene_test {
namespace {

// The problem is only the middle of the reported line; expectFaultsNamed puts the source name
// before it and "; the row is left out" after it.
struct Fault {
    std::string row, problem;  // the row after the sound one, the problem its file reports
};

// What differs between the four families, so that one check can serve them all. Both loaders
// return the list of problems they met, and an empty list means that every row was taken.
struct Family {
    std::function<std::vector<std::string>(const std::string&, const std::string&)> loadText;
    std::function<std::vector<std::string>(const rt::Loader&)> loadShipped;
    std::string sound, soundId;  // a sound row and its id
    std::vector<Fault> faults;
};

class FamilyTablesTest : public SceneTest {
protected:
    // Loads each faulty row behind the sound one and expects exactly one problem. For the first
    // relay fault that is "t.json: row 'X1' names no clip; the row is left out". The sound id must
    // still lead to the same class afterwards, and X1 to none.
    void expectFaultsNamed(const Family& f) {
        // Taken before the first load, as the type to compare with after each one. The sound id
        // must therefore already be registered when this is called.
        const std::type_index soundType = rt::ClassRegistry::get().find(f.soundId)->type;
        for (const Fault& c : f.faults) {
            SCOPED_TRACE(c.row);
            auto problems = f.loadText(R"({"scenes": [)" + f.sound + ", " + c.row + "]}", "t.json");
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0], "t.json: " + c.problem + "; the row is left out");
            ASSERT_TRUE(rt::ClassRegistry::get().find(f.soundId));
            EXPECT_EQ(rt::ClassRegistry::get().find(f.soundId)->type, soundType);
            EXPECT_FALSE(rt::ClassRegistry::get().find("X1"));
        }
        // Puts the family's shipped rows back for the tests that follow and expects no problem
        // from them; the scene is then built once from its shipped row.
        EXPECT_TRUE(f.loadShipped(rt().loader()).empty());
        ASSERT_TRUE(rt::ClassRegistry::get().create(f.soundId));
    }
};

TEST_F(FamilyTablesTest, RelayFaultsAreNamed) {
    auto load = [](const auto&... a) { return relayScenes.load(a...); };
    expectFaultsNamed({load,
                       load,
                       R"({"id": "Level39", "clip": "level"})",
                       "Level39",
                       {
                           {R"({"id": "X1"})", "row 'X1' names no clip"},
                           {R"({"id": "X1", "clip": 3})", "row 'X1' has a bad 'clip'"},
                           {R"({"id": "X1", "clip": "level", "clips": "b"})", "row 'X1' has an unknown field 'clips'"},
                           {R"({"id": "Level14", "clip": "level"})", "row 'Level14' names a class of other code"},
                       }});
}

TEST_F(FamilyTablesTest, BlinkFaultsAreNamed) {
    const std::string ok = R"("clip": "level", "button": "kittyBtn", "shutFrame": 19, )";
    auto load = [](const auto&... a) { return blinkScenes.load(a...); };
    expectFaultsNamed(
        {load,
         load,
         R"({"id": "Level25", )" + ok + R"("openFrom": 20, "openTo": 30, "openMs": 700})",
         "Level25",
         {
             {R"({"id": "X1", )" + ok + R"("openFrom": 30, "openTo": 20, "openMs": 700})",
              "row 'X1' opens on frames 30 to 20"},
             {R"({"id": "X1", )" + ok + R"("openFrom": 20, "openTo": 30, "openMs": 0})", "row 'X1' has a bad 'openMs'"},
             {R"({"id": "X1", "clip": "level", "openFrom": 20, "openTo": 30})", "row 'X1' names no clip and button"},
             {R"({"id": "X1", )" + ok + R"("openFrom": 20, "openTo": 30, "trace": "yes"})",
              "row 'X1' has a bad 'trace'"},
         }});
}

TEST_F(FamilyTablesTest, PickFaultsAreNamed) {
    auto load = [](const auto&... a) { return pickScenes.load(a...); };
    expectFaultsNamed(
        {load,
         load,
         R"({"id": "Level64", "stem": "d_", "count": 4, "delayed": true})",
         "Level64",
         {
             {R"({"id": "X1", "stem": "d_", "count": 4, "wrong": "respawns"})", "row 'X1' has a bad 'wrong'"},
             {R"({"id": "X1", "stem": "d_", "count": 4, "fixedCat": 5})", "row 'X1' hides the cat in clip 5 of 4"},
             {R"({"id": "X1", "stem": "d_", "count": 0})", "row 'X1' has a bad 'count'"},
             {R"({"id": "X1", "count": 3})", "row 'X1' names no clips (a stem and a count)"},
         }});
}

TEST_F(FamilyTablesTest, ChoiceFaultsAreNamed) {
    auto load = [](const auto&... a) { return choicePuzzles.load(a...); };
    expectFaultsNamed(
        {load,
         load,
         R"({"id": "CatPuzzle01", "mechanism": "piece", "restFrame": 29})",
         "CatPuzzle01",
         {
             {R"({"id": "X1", "mechanism": "quiz"})", "row 'X1' has a bad 'mechanism'"},
             {R"({"id": "X1"})", "row 'X1' names no mechanism"},
             {R"({"id": "X1", "mechanism": "piece"})", "row 'X1' is a piece puzzle with no rest frame from 2 on"},
             {R"({"id": "X1", "mechanism": "rope", "restFrame": 12})",
              "row 'X1' has a rest frame, which only a piece puzzle has"},
         }});
}

}  // namespace
}  // namespace scene_test
