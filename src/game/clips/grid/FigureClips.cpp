// The clips inside the grid figures: the real kitty of a breaking figure and the pyramid
// opening on the cat.
#include "clips/trigger/SceneClip.h"
#include "runtime/ArtContract.h"
#include "runtime/Log.h"

// Plays from frame 1 as its figure shows frame 3; reports once at frame 62 and rests there.
const ClipSteps kdakitty_1597 = {{62, ClipStep::STOP, "kittyFound"}};
STEP_CLIP(dakitty_1597);

// Opens until frame 9, where its cat `btn` is armed for good: every tap reports "cat_found".
class pyramid_with_cat_1618 final : public SceneClip {
public:
    pyramid_with_cat_1618() : SceneClip("pyramid_with_cat_1618") {
        addFrameScript(9, [this] {
            stop();
            debugLine("last frame - cat seen");
            arm("btn", this, &pyramid_with_cat_1618::catClick);
        });
    }

    void catClick(rt::MouseEvent&) {
        debugLine("cat clicked - dispatching event");
        report("cat_found");
    }

private:
    static void debugLine(const std::string& line) { rt::log(line); }
};
const rt::ArtContract<pyramid_with_cat_1618> kPyramidArt({{"btn", 9}}, 9);
RT_REGISTER_CLASS_ART(pyramid_with_cat_1618, kPyramidArt);
