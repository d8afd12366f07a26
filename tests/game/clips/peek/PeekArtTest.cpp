// The peek, pick and dice scenes and their clips are classes with sound art of their own file.
#include "game/support/ArtCheck.h"
#include "game/support/PeekFixture.h"

namespace peek_test {
namespace {

// Checks that the listed scenes and clips are registered classes drawn in one art file, and that
// the scenes among them appear in the episode list.
const char* const ART_FILE = "scenes-peek.json";

const std::vector<std::string> CLASSES = {"Level7",
                                          "Level9",
                                          "Level10",
                                          "Level25",
                                          "Level27",
                                          "Level30",
                                          "Level37",
                                          "Level40",
                                          "Level50",
                                          "Level59",
                                          "Level63",
                                          "Level64",
                                          "Level65",
                                          "Level38",
                                          "level_09_1667",
                                          "transmission_level_assets_Symbol1_1850",
                                          "transmission_level_assets_kittywalkcopy_1858",
                                          "window_level_cat_movement_1938",
                                          "_20_1946",
                                          "lumo_designs__Symbol17copy_1952",
                                          "dorel11_drawer_without_cat_2155",
                                          "dorel11_drawer_with_cat_2156",
                                          "dorel11_cabinet_without_cat_2160"};

class PeekArtTest : public PeekTest {};

TEST_F(PeekArtTest, EverySceneAndClipIsAClassWithSoundArt) {
    scene_test::expectClassesDrawnIn(rt(), CLASSES, ART_FILE);
}

TEST_F(PeekArtTest, EveryLevelOfTheseScenesIsListedInTheEpisodes) {
    std::string xml;
    ASSERT_TRUE(rt().loader().readNow("episodes.xml", xml));
    // The quotes make the whole id match, so Level7 is not found inside a longer name.
    for (int i = 0; i < 14; ++i) EXPECT_NE(xml.find("\"" + CLASSES[i] + "\""), std::string::npos) << CLASSES[i];
}

}  // namespace
}  // namespace peek_test
