// The fan of the fourth tutorial level, with the cat behind its falling paper.
#include "clips/trigger/SceneClip.h"
#include "runtime/ArtContract.h"

class tut_FanSidePaperFall_2713 final : public SceneClip {
public:
    tut_FanSidePaperFall_2713() : SceneClip("tut_FanSidePaperFall_2713") {
        addFrameScript(1, [this] { touchArm("catBtn", this, &tut_FanSidePaperFall_2713::handleCatClick); });
        addFrameScript(102, [this] { stop(); });
    }

    // The first tap reports; the button is disarmed before the report.
    void handleCatClick(rt::MouseEvent&) {
        disarm("catBtn", this, &tut_FanSidePaperFall_2713::handleCatClick);
        report("catFound");
    }
};
// The button is armed on frame 1 and disarmed at the tap, up to the last frame.
const rt::ArtContract<tut_FanSidePaperFall_2713> kFanArt({{"catBtn", 1}, {"catBtn", 102}}, 102);
RT_REGISTER_CLASS_ART(tut_FanSidePaperFall_2713, kFanArt);
