// The self-contained clips of the relay scenes: each holds its own trigger and its own cat
// button, and reports "kittyFound" when the player taps the armed cat.
#include "clips/trigger/SceneClip.h"
#include "runtime/ArtContract.h"

namespace {
constexpr const char* CAT = "kittyBtn";
}

// Trigger and rest: frame 1 rests with the trigger armed; the trigger's tap disarms it and
// plays the clip from frame 2; the cat frame rests with the cat armed.
class TriggerRestClip : public SceneClip {
public:
    TriggerRestClip(const std::string& symbol, const char* trigger, int catFrame)
        : SceneClip(symbol), trigger_(trigger) {
        addFrameScript(1, [this] { restAndArm(trigger_, this, &TriggerRestClip::handleTrigger); });
        addFrameScript(catFrame, [this] { restAndArm(CAT, this, &TriggerRestClip::handleKittyClick); });
    }

    void handleTrigger(rt::MouseEvent&) {
        disarm(trigger_, this, &TriggerRestClip::handleTrigger);
        gotoAndPlay(2);
    }
    void handleKittyClick(rt::MouseEvent&) {
        disarm(CAT, this, &TriggerRestClip::handleKittyClick);
        report("kittyFound");
    }

private:
    std::string trigger_;
};

#define TRIGGER_REST_CLIP(Name, Trigger, CatFrame)                                       \
    class Name final : public TriggerRestClip {                                          \
    public:                                                                              \
        Name() : TriggerRestClip(#Name, Trigger, CatFrame) {}                            \
    };                                                                                   \
    const rt::ArtContract<Name> k##Name##Art({{Trigger, 1}, {CAT, CatFrame}}, CatFrame); \
    RT_REGISTER_CLASS_ART(Name, k##Name##Art)

TRIGGER_REST_CLIP(_2_1994, "ballBtn", 134);
TRIGGER_REST_CLIP(_3_2012, "bookBtn", 46);
TRIGGER_REST_CLIP(_4_2023, "carBtn", 76);
TRIGGER_REST_CLIP(_5_2032, "acBtn", 22);
TRIGGER_REST_CLIP(_7_2049, "lBtn", 63);
TRIGGER_REST_CLIP(fireplace_cat_level_2091, "remoteBtn", 41);
TRIGGER_REST_CLIP(fishflying_level_2107, "fBtn", 52);
TRIGGER_REST_CLIP(phone_ring_lelvel_2126, "phoneBtn", 49);

// Trigger and window (the cuckoo clock of Level51): the cat can be tapped on frames 24 to
// 60 of each pass; frame 61 brings the clock back to rest with the trigger armed again.
class cuckooclock_level_2076 final : public SceneClip {
public:
    cuckooclock_level_2076() : SceneClip("cuckooclock_level_2076") {
        using Self = cuckooclock_level_2076;
        addFrameScript(1, [this] { restAndArm("watchBtn", this, &Self::handleWatch); });
        addFrameScript(2, [this] { touchDisarm("watchBtn", this, &Self::handleWatch); });
        addFrameScript(24, [this] { touchArm(CAT, this, &Self::handleKittyClick); });
        addFrameScript(61, [this] {
            touchInput();
            disarm(CAT, this, &Self::handleKittyClick);
            gotoAndStop(1);
        });
    }

    void handleWatch(rt::MouseEvent&) { gotoAndPlay(2); }
    void handleKittyClick(rt::MouseEvent&) {
        disarm(CAT, this, &cuckooclock_level_2076::handleKittyClick);
        report("kittyFound");
    }
};
const rt::ArtContract<cuckooclock_level_2076> kCuckooArt({{"watchBtn", 1}, {"watchBtn", 2}, {CAT, 24}, {CAT, 61}}, 61);
RT_REGISTER_CLASS_ART(cuckooclock_level_2076, kCuckooArt);

// A running loop (Level39): the cat can be tapped on frames 1 to 64 and 71 to 145.
class _19_1956 final : public SceneClip {
public:
    _19_1956() : SceneClip("_19_1956") {
        addFrameScript(1, [this] { touchArm(CAT, this, &_19_1956::handleKittyClick); });
        addFrameScript(65, [this] { touchDisarm(CAT, this, &_19_1956::handleKittyClick); });
        addFrameScript(71, [this] { touchArm(CAT, this, &_19_1956::handleKittyClick); });
        addFrameScript(146, [this] {
            touchInput();
            disarm(CAT, this, &_19_1956::handleKittyClick);
            gotoAndPlay(1);
        });
    }

    void handleKittyClick(rt::MouseEvent&) {
        disarm(CAT, this, &_19_1956::handleKittyClick);
        report("kittyFound");
    }
};
const rt::ArtContract<_19_1956> kLoopArt({{CAT, 1}, {CAT, 65}, {CAT, 71}, {CAT, 146}}, 146);
RT_REGISTER_CLASS_ART(_19_1956, kLoopArt);

// A running loop (Level6) that never stops: each cat window has a cat button of its own,
// armed by the window's first frame; the art takes it away where the window ends.
class level_6_anim_1650 final : public SceneClip {
public:
    static constexpr int WINDOWS[] = {9, 28, 68, 85, 117, 138, 171, 204};

    level_6_anim_1650() : SceneClip("level_6_anim_1650") {
        for (int f : WINDOWS) addFrameScript(f, [this] { arm(CAT, this, &level_6_anim_1650::handleKittyClick); });
    }

    void handleKittyClick(rt::MouseEvent& e) {
        if (auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget()))
            btn->removeEventListener(rt::Event::CLICK, this, &level_6_anim_1650::handleKittyClick);
        report("kittyFound");
    }
};
const rt::ArtContract<level_6_anim_1650> kWindowsArt(
    {{CAT, 9}, {CAT, 28}, {CAT, 68}, {CAT, 85}, {CAT, 117}, {CAT, 138}, {CAT, 171}, {CAT, 204}}, 205);
RT_REGISTER_CLASS_ART(level_6_anim_1650, kWindowsArt);
