// Pictures of the peek, pick and dice scenes in play, for a person to look at: not a test of
// the suite. Run through tests/tools/scene_pictures.sh, which names the folder (SCENE_SHOTS).
#include "game/support/PeekFixture.h"

namespace peek_test {
namespace {

const std::vector<std::string> CLASSES = {"Level7",  "Level9",  "Level10", "Level25", "Level27", "Level30", "Level37",
                                          "Level40", "Level50", "Level59", "Level63", "Level64", "Level65", "Level38"};

class PeekPictures : public PeekTest {};

// Each scene in play.
TEST_F(PeekPictures, ScenesInPlay) {
    for (int i = 0; i < 14; ++i) {
        show(CLASSES[i]);
        rt().random().script({0.99, 0.99});
        rt().advance(1100);  // the blinking scenes show their cat now
        if (CLASSES[i] == "Level9") tapOn("ringBtn");
        if (CLASSES[i] == "Level38") tapOn("diceBtn");
        if (CLASSES[i].rfind("Level5", 0) == 0 || CLASSES[i].rfind("Level6", 0) == 0) {
            tapOn(CLASSES[i] == "Level50" ? "mirror_2" : "d_2");
            tapOn(CLASSES[i] == "Level50" ? "mirror_4" : "d_3");
        }
        frames(2);
        screenshot("peek_" + CLASSES[i]);
    }
}

}  // namespace
}  // namespace peek_test
