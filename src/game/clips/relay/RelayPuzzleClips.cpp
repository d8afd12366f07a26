// The scene clips of Level3, Level14 and Level29, which carry a piece of their level's
// puzzle in their own frame scripts.
#include "clips/trigger/SceneClip.h"
#include "comms/GameSingleton.h"
#include "runtime/ArtContract.h"

// The clip of Level14: the scene's frame button plays it on from rest to rest; reaching
// frame 90 is the find.
class level_10_1681 final : public SceneClip {
public:
    static constexpr int RESTS[] = {1, 27, 48, 67, 89};

    level_10_1681() : SceneClip("level_10_1681") {
        for (int f : RESTS) addFrameScript(f, [this] { stop(); });
        addFrameScript(90, [this] {
            stop();
            if (GameSingleton::instance) GameSingleton::instance->catFoundThisLevel = true;
            report("kittyFound");
        });
    }
};
RT_REGISTER_CLASS_ART(level_10_1681, rt::ArtContract<level_10_1681>({}, 90));

// The washing machine of Level29: start it, open its door while it runs (frames 3 to 40),
// tap the cat while the door is open (frames 49 to 76); at frame 79 it rests again.
class washingMachine_1838 final : public SceneClip {
public:
    using Self = washingMachine_1838;
    washingMachine_1838() : SceneClip("washingMachine_1838") {
        addFrameScript(1, [this] { restAndArm("machineBtn", this, &Self::handleMachineClick); });
        addFrameScript(2, [this] { touchDisarm("machineBtn", this, &Self::handleMachineClick); });
        addFrameScript(3, [this] { touchArm("doorBtn", this, &Self::handleDoorClick); });
        addFrameScript(40, [this] { gotoAndPlay(4); });
        addFrameScript(41, [this] { touchDisarm("doorBtn", this, &Self::handleDoorClick); });
        addFrameScript(49, [this] { touchArm("kittyBtn", this, &Self::handleKittyClick); });
        addFrameScript(77, [this] { touchDisarm("kittyBtn", this, &Self::handleKittyClick); });
        addFrameScript(79, [this] { gotoAndStop(1); });
    }

    void handleMachineClick(rt::MouseEvent&) { report("machineOn"); }
    void handleDoorClick(rt::MouseEvent&) { report("doorOpen"); }
    void handleKittyClick(rt::MouseEvent&) { report("kittyFound"); }
};
// The scene plays it from "openDoor".
const rt::ArtContract<washingMachine_1838> kWashingMachineArt(
    {{"machineBtn", 1}, {"machineBtn", 2}, {"doorBtn", 3}, {"doorBtn", 41}, {"kittyBtn", 49}, {"kittyBtn", 77}}, 79,
    {"openDoor"});
RT_REGISTER_CLASS_ART(washingMachine_1838, kWashingMachineArt);

// A cloth of Level3 over the cat: it can be dragged straight down from where it hangs, by at
// most 310 px; once it is 420 px down its clip or more, it falls away (frames 2 to 29).
class sadi_01_1632 final : public SceneClip {
public:
    static constexpr double DRAG_HEIGHT = 310;
    static constexpr double DROP_Y = 420;

    double xpos = 0;
    double ypos = 0;
    rt::Rect rect;

    sadi_01_1632() : SceneClip("sadi_01_1632") {
        addFrameScript(1, [this] {
            stop();
            auto* cloth = saadi();
            if (!cloth) return;
            cloth->addEventListener(rt::Event::MOUSE_DOWN, this, &sadi_01_1632::startVastraHaran);
            cloth->addEventListener(rt::Event::MOUSE_UP, this, &sadi_01_1632::stopVastraHaran);
            cloth->addEventListener(rt::Event::MOUSE_OUT, this, &sadi_01_1632::onMouseOut);
            addEventListener(rt::Event::ENTER_FRAME, this, &sadi_01_1632::checkSaadiDrop);
            xpos = cloth->x;
            ypos = cloth->y;
            rect = {xpos, ypos, 0, DRAG_HEIGHT};
        });
        addFrameScript(29, [this] { stop(); });
    }

    void startVastraHaran(rt::MouseEvent&) {
        if (auto* cloth = saadi()) cloth->startDrag(false, rect);
    }
    void stopVastraHaran(rt::MouseEvent&) {
        if (auto* cloth = saadi()) cloth->stopDrag();
    }
    void onMouseOut(rt::MouseEvent&) {
        if (auto* cloth = saadi()) cloth->stopDrag();
    }
    void checkSaadiDrop(rt::Event&) {
        auto* cloth = saadi();
        if (!cloth || cloth->y < DROP_Y) return;
        cloth->removeEventListener(rt::Event::MOUSE_DOWN, this, &sadi_01_1632::startVastraHaran);
        cloth->removeEventListener(rt::Event::MOUSE_UP, this, &sadi_01_1632::stopVastraHaran);
        removeEventListener(rt::Event::ENTER_FRAME, this, &sadi_01_1632::checkSaadiDrop);
        play();
    }

private:
    rt::DisplayObjectContainer* saadi() const { return dynamic_cast<rt::DisplayObjectContainer*>(part("the_saadi")); }
};
const rt::ArtContract<sadi_01_1632> kClothArt({{"the_saadi", 1}}, 29);
RT_REGISTER_CLASS_ART(sadi_01_1632, kClothArt);
