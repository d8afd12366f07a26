// The classes of the trigger, direct, relay and tutorial scenes and their clips agree with the
// placeholder art, and the reveal clips report at the frames of their family's table.
#include "game/support/ArtCheck.h"
#include "game/support/SceneFixture.h"
#include "levels/relay/RelayScene.h"
#include "levels/trigger/TriggerScene.h"

namespace scene_test {
namespace {

const char* const ART_FILE = "scenes-first.json";

std::vector<std::string> sceneIds() {
    std::vector<std::string> ids = triggerScenes.ids();
    for (const RelayRow& r : relayScenes.rows()) ids.push_back(r.id);
    for (const char* id : {"Level1", "Level3", "Level14", "Level26", "Level29", "Level58", "Tutorial_01", "Tutorial_02",
                           "Tutorial_03", "Tutorial_04"})
        ids.push_back(id);
    return ids;
}

const std::vector<std::string> CLIPS = {
    // reveal clips
    "Symbol49_1674", "Symbol2_1696", "level17_1698", "TOYS_ASSETS_Symbol1_1712", "level20_Symbol1_1733",
    "SLIDEPARK_ASSETS_Symbol1_1746", "RAIN_ASSETS_Symbol3_1759", "CHRISTMAS_ASSETS_Symbol1_1773",
    "FISHBOWL_ASSETS_Symbol1_1788", "milk_Symbol1_1888", "tableFan_1897", "_1_1977", "dorel11_2_2163",
    "toaster_level_2177", "torch_level_2192", "_16_2256",
    // self-contained clips
    "level_6_anim_1650", "_19_1956", "_2_1994", "_3_2012", "_4_2023", "_5_2032", "_7_2049", "cuckooclock_level_2076",
    "fireplace_cat_level_2091", "fishflying_level_2107", "phone_ring_lelvel_2126",
    // clips with scene logic of these scenes
    "sadi_01_1632", "level_04_1638", "level_10_1681", "MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827", "washingMachine_1838",
    "romantic_billa_assets_Symbol1_1860", "mirror_Symbol1_1918",
    // the tutorial's fan
    "tut_FanSidePaperFall_2713"};

class FirstScenesArtTest : public SceneTest {};

TEST_F(FirstScenesArtTest, EverySceneAndClipIsAClassWithSoundArt) {
    std::vector<std::string> all = sceneIds();
    EXPECT_EQ(all.size(), 20u + 17u + 4u);
    all.insert(all.end(), CLIPS.begin(), CLIPS.end());
    scene_test::expectClassesDrawnIn(rt(), all, ART_FILE);
}

TEST_F(FirstScenesArtTest, NoBackgroundIsNamedLikeAFreeControl) {
    // A scene child named "bg" would make misses free; only the tutorial's pointers are "hand".
    for (const auto& id : sceneIds()) {
        const rt::Symbol* s = rt().art().find(id);
        ASSERT_TRUE(s) << id;
        for (const auto& p : s->children) {
            EXPECT_NE(p.name, "bg") << id;
            if (p.name == "hand") {
                EXPECT_EQ(id.rfind("Tutorial_", 0), 0u) << id;
            }
        }
    }
}

// Reveal clips: the holder plays them from frame 2 (FISHBOWL from 4); each reports the cat once
// per pass at its frame, then rests where its table says; two lose the cat again.
TEST_F(FirstScenesArtTest, RevealClipsReportAtTheirFramesAndRest) {
    struct Row {
        std::string clip;
        int from, found, restsOn;
        bool lost;
    };
    const std::vector<Row> rows = {
        {"Symbol49_1674", 2, 99, 99, false},
        {"Symbol2_1696", 2, 24, 1, true},
        {"level17_1698", 2, 34, 34, false},
        {"TOYS_ASSETS_Symbol1_1712", 2, 93, 93, false},
        {"level20_Symbol1_1733", 2, 108, 150, false},
        {"SLIDEPARK_ASSETS_Symbol1_1746", 2, 46, 46, false},
        {"RAIN_ASSETS_Symbol3_1759", 2, 23, 44, false},
        {"CHRISTMAS_ASSETS_Symbol1_1773", 2, 16, 1, true},
        {"FISHBOWL_ASSETS_Symbol1_1788", 4, 42, 42, false},
        {"milk_Symbol1_1888", 2, 55, 84, false},
        {"tableFan_1897", 2, 44, 45, false},
        {"_1_1977", 2, 71, 71, false},
        {"dorel11_2_2163", 2, 81, 81, false},
        {"toaster_level_2177", 2, 44, 44, false},
        {"torch_level_2192", 2, 68, 68, false},
        {"_16_2256", 2, 85, 85, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.clip);
        auto c = std::dynamic_pointer_cast<rt::MovieClip>(rt::ClassRegistry::get().create(r.clip));
        ASSERT_TRUE(c);
        rt().stage().addChild(c);
        std::vector<int> found, lost;
        c->addEventListener("kittyFound", nullptr, &found, [&](rt::Event&) { found.push_back(c->currentFrame()); });
        c->addEventListener("kittyLost", nullptr, &lost, [&](rt::Event&) { lost.push_back(c->currentFrame()); });
        frames(20);
        EXPECT_EQ(c->currentFrame(), 1) << "at rest until played";
        c->gotoAndPlay(r.from);
        EXPECT_EQ(c->currentFrame(), r.from);
        frames(200);
        EXPECT_EQ(found, std::vector<int>{r.found});
        EXPECT_EQ(lost.size(), r.lost ? 1u : 0u);
        EXPECT_EQ(c->currentFrame(), r.restsOn);
        EXPECT_FALSE(c->isPlaying());
        if (r.lost) {  // a new pass reports again
            c->gotoAndPlay(2);
            frames(200);
            EXPECT_EQ(found.size(), 2u);
            EXPECT_EQ(lost.size(), 2u);
        }
        rt().stage().removeChild(c.get());
    }
}

}  // namespace
}  // namespace scene_test
