// The location scenes' classes and their placeholder art agree.
#include <set>

#include "clips/toys/ToyClips.h"
#include "game/support/SceneFixture.h"
#include "levels/location/LocationScene.h"

namespace scene_test {
namespace {

// Cross-checks three descriptions of the location scenes: the rows of locationRows(), the
// registered classes and the placeholder art. The first tests compare names and art without
// opening a scene; the later ones show each scene and look at the objects on it. The ids here are
// added by hand to those of the rows before the classes are checked.
const std::vector<std::string> SPECIALS = {"CarParking", "RoadSideParking"};

class LocationArtTest : public SceneTest {};

TEST_F(LocationArtTest, EveryLocationLevelIdIsAClassWithSoundArt) {
    std::set<std::string> ids;
    for (const auto& r : locationScenes.rows()) ids.insert(r.id);
    for (const auto& s : SPECIALS) ids.insert(s);
    EXPECT_EQ(ids.size(), 76u);  // 34 of the first series, 42 of the second

    for (const auto& id : ids) {
        rt::ClassId cls = rt::ClassRegistry::get().find(id);
        ASSERT_TRUE(cls) << id;
        EXPECT_TRUE(rt().art().has(id)) << id;
        for (const auto& p : rt().art().validate(id, cls->needs)) ADD_FAILURE() << p;
    }
}

TEST_F(LocationArtTest, NoArtProblemInTheLocationSymbols) {
    // Problems of other areas' files are theirs; this area's file and classes must be clean.
    for (const auto& p : rt().artProblems()) EXPECT_EQ(p.find("scenes-location.json"), std::string::npos) << p;
    for (rt::ClassId cls : rt::ClassRegistry::get().all()) {
        const rt::Symbol* s = rt().art().find(cls->name);
        if (!s || s->file.find("scenes-location.json") == std::string::npos) continue;
        for (const auto& p : rt().art().validate(cls->name, cls->needs)) ADD_FAILURE() << p;
    }
}

TEST_F(LocationArtTest, RowsNameTheirHidingObjectAmongTheListedOnes) {
    for (const auto& r : locationScenes.rows()) {
        if (r.hiding.empty()) continue;
        EXPECT_NE(std::find(r.listed.begin(), r.listed.end(), r.hiding), r.listed.end()) << r.id;
    }
}

// Each toy scene's clip asks for the toy of the episode the scene belongs to.
TEST_F(LocationArtTest, ToyScenesHoldTheClipOfTheirEpisode) {
    const std::map<std::string, int> expected = {{"Bedroom1", 3},       {"Backyard4", 4},
                                                 {"BedroomMumbai2", 5}, {"Canteen1", 6},
                                                 {"Chinese1_5", 7},     {"RoadSide3", 8},
                                                 {"ShoeShop3", 9},      {"RestaurentKitchen2", 10},
                                                 {"DhobiGhat1", 11},    {"DogNBed3", 12},
                                                 {"YardMumbai3", 13},   {"FishMarketLevel1", 14},
                                                 {"SlideMumbai2", 15},  {"BedMumbai4", 16}};
    std::map<std::string, int> rows;
    for (const auto& r : locationScenes.rows())
        if (r.toyClip) rows[r.id] = r.toyClip;
    EXPECT_EQ(rows, expected);
    for (const auto& [id, n] : expected) {
        show(id);
        auto* toy = at<CollectibleToyClip>("toy_click");
        ASSERT_TRUE(toy) << id;
        EXPECT_EQ(toy->episodeNumber(), n) << id;
    }
}

TEST_F(LocationArtTest, EveryTappableObjectHasAnIObjOnEachFrameAndHidingObjectsACat) {
    for (const auto& r : locationScenes.rows()) {
        show(r.id);
        for (const auto& name : r.listed) {
            auto* o = at<InteractiveObject>(name);
            ASSERT_TRUE(o) << r.id << "/" << name;
            for (int f = 3; f >= 1; --f) {
                o->gotoAndStop(f);
                EXPECT_TRUE(o->iObj()) << r.id << "/" << name << " frame " << f;
            }
            if (name == r.hiding) {
                o->gotoAndStop(3);
                EXPECT_TRUE(o->iObj()->getChildByName("catBtn")) << r.id << "/" << name;
            }
            o->gotoAndStop(1);
        }
    }
}

}  // namespace
}  // namespace scene_test
