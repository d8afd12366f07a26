// The fan of the fourth tutorial level, with the cat behind its falling paper.
#include "clips/trigger/SceneClip.h"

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
RT_REGISTER_CLASS(tut_FanSidePaperFall_2713, {.minFrames = 102, .labels = {}, .children = {{"catBtn", 1}, {"catBtn", 102}}});
