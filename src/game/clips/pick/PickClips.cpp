// The clips of the pick and dice scenes: Level38's dice and its face, and the opening
// clips on the frames of Level59's drawers and cabinets.
#include "clips/pick/PickClips.h"

#include "runtime/ArtContract.h"
#include "runtime/Log.h"

namespace {
using S = ClipStep;
}

// Level38's dice: rests on 1, rolls from 2 ("diceAnimStart") and ends on 46 ("animStop"),
// where its face clip `dice` is shown.
const ClipSteps k_20_1946 = {{1, S::STOP}, {2, S::NONE, "diceAnimStart"}, {46, S::STOP, "animStop"}};
STEP_CLIP(_20_1946, {{"dice", 46}});

lumo_designs__Symbol17copy_1952::lumo_designs__Symbol17copy_1952() : SceneClip("lumo_designs__Symbol17copy_1952") {
    for (int f = 1; f <= FACES; ++f) addFrameScript(f, [this, f] { onFace(f); });
}

void lumo_designs__Symbol17copy_1952::showFace(int face) {
    if (face < 1 || face > FACES) face = CAT_FACE;
    if (currentFrame() == face) onFace(face);  // the runtime runs no script for the frame shown
    else gotoAndStop(face);
}

void lumo_designs__Symbol17copy_1952::onFace(int face) {
    stop();
    const char* type = face == CAT_FACE ? "kittyFound" : "noKitty";
    rt::log(type);
    report(type);
}
RT_REGISTER_CLASS_ART(lumo_designs__Symbol17copy_1952, rt::ArtContract<lumo_designs__Symbol17copy_1952>({}, 6));

// The opening clip on frame 2 of a door of Level59: at its last scripted frame it shuts
// its door again (the door's frame 1, stopped).
class DoorWithoutCatClip : public SceneClip {
public:
    DoorWithoutCatClip(const std::string& symbol, int closeFrame) : SceneClip(symbol) {
        addFrameScript(closeFrame, [this] { closeDoor(); });
    }

private:
    void closeDoor() {
        stop();
        if (auto* door = dynamic_cast<rt::MovieClip*>(parent())) door->gotoAndStop(1);
    }
};

ARG_CLIP(DoorWithoutCatClip, dorel11_drawer_without_cat_2155, 20, 20);
ARG_CLIP(DoorWithoutCatClip, dorel11_cabinet_without_cat_2160, 10, 10);

// The opening clip on frame 3 of a drawer of Level59: the cat, tappable from frame 14;
// the tap reports once. The scene completes the level at the tap on the door itself.
class dorel11_drawer_with_cat_2156 final : public SceneClip {
public:
    dorel11_drawer_with_cat_2156() : SceneClip("dorel11_drawer_with_cat_2156") {
        addFrameScript(14, [this] { arm("kittyBtn", this, &dorel11_drawer_with_cat_2156::handleKitty); });
        addFrameScript(33, [this] { stop(); });
    }

    void handleKitty(rt::MouseEvent&) {
        disarm("kittyBtn", this, &dorel11_drawer_with_cat_2156::handleKitty);
        report("kittyFound");
    }
};
const rt::ArtContract<dorel11_drawer_with_cat_2156> kDrawerWithCatArt({{"kittyBtn", 14}}, 33);
RT_REGISTER_CLASS_ART(dorel11_drawer_with_cat_2156, kDrawerWithCatArt);
