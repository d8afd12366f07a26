// The scene clips of Level28 and Level31, which arm their own trigger buttons and report
// each step to their scene.
#include "clips/trigger/SceneClip.h"
#include "runtime/ArtContract.h"

// The mouse trap of Level28: its trap's run shows the cat, then the trap rests again.
class MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827 final : public SceneClip {
public:
    MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827() : SceneClip("MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827") {
        addFrameScript(1,
                       [this] { restAndArm("trapBtn", this, &MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827::handleTrapClick); });
        addFrameScript(2, [this] { disarm("trapBtn", this, &MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827::handleTrapClick); });
        addFrameScript(54, [this] { report("kittyFound"); });
        addFrameScript(85, [this] { gotoAndStop(1); });
    }

    void handleTrapClick(rt::MouseEvent&) { report("trapClicked"); }
};
// The scene reads kittyBtn; the trap reads trapBtn on frames 1 and 2.
const rt::ArtContract<MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827> kMouseTrapArt(
    {{"trapBtn", 1}, {"trapBtn", 2}, {"kittyBtn", 1}, {"kittyBtn", 54}}, 85);
RT_REGISTER_CLASS_ART(MOUSE_TRAP_LEVEL_ASSETS_Symbol1_1827, kMouseTrapArt);

// The flower and the girl cat of Level31: the flower starts the run, the girl cat's tap
// calls the cat out.
class romantic_billa_assets_Symbol1_1860 final : public SceneClip {
public:
    romantic_billa_assets_Symbol1_1860() : SceneClip("romantic_billa_assets_Symbol1_1860") {
        using Self = romantic_billa_assets_Symbol1_1860;
        addFrameScript(1, [this] { restAndArm("flowerBtn", this, &Self::handleFlower); });
        addFrameScript(2, [this] { touchDisarm("flowerBtn", this, &Self::handleFlower); });
        addFrameScript(91, [this] { restAndArm("girlKitty", this, &Self::handleGirlKitty); });
        addFrameScript(97, [this] { touchDisarm("girlKitty", this, &Self::handleGirlKitty); });
        addFrameScript(142, [this] { report("kittyFound"); });
        addFrameScript(143, [this] { stop(); });
    }

    void handleFlower(rt::MouseEvent&) { report("flowerClicked"); }
    void handleGirlKitty(rt::MouseEvent&) { report("girlKitty"); }
};
// The scene reads kittyBtn and plays from "callKitty".
const rt::ArtContract<romantic_billa_assets_Symbol1_1860> kRomanticArt(
    {{"flowerBtn", 1}, {"flowerBtn", 2}, {"girlKitty", 91}, {"girlKitty", 97}, {"kittyBtn", 142}}, 143, {"callKitty"});
RT_REGISTER_CLASS_ART(romantic_billa_assets_Symbol1_1860, kRomanticArt);
