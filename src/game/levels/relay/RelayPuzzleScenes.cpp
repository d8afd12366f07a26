// The two relay scenes that also move their clip on from the scene.
#include "comms/GameSingleton.h"
#include "levels/scene/LevelScene.h"

namespace {
constexpr const char* KITTY_FOUND = "kittyFound";
const rt::ArtChild kLevelClip{"level"};  // the scene's clip, which the scene moves on
const rt::ArtChild kFrameBtn{"frameBtn"};
}

// Five taps on the frame button move the clip from rest to rest; the fifth, given at the
// rest on frame 89, is the winning tap.
class Level14 final : public LevelScene {
public:
    static constexpr int LAST_REST = 89;

    Level14() : LevelScene("Level14") {}

protected:
    void init() override {
        useTouchInput();
        level_ = need<rt::MovieClip>(kLevelClip);
        if (auto* btn = need(kFrameBtn)) btn->addEventListener(rt::Event::CLICK, this, &Level14::handleFramClick);
        if (level_) level_->addEventListener(KITTY_FOUND, this, &Level14::kittyFound);
    }

private:
    void handleFramClick(rt::MouseEvent&) {
        if (!level_) return;
        if (level_->currentFrame() == LAST_REST && GameSingleton::instance)
            GameSingleton::instance->catFoundThisLevel = true;
        level_->play();
    }
    void kittyFound(rt::Event&) {
        if (!beginFind()) return;
        changeLevel();
        removeAllListener();
        removeDisplayObj();
    }
    void removeAllListener() {
        if (auto* btn = getChildByName(kFrameBtn))
            btn->removeEventListener(rt::Event::CLICK, this, &Level14::handleFramClick);
        if (level_) level_->removeEventListener(KITTY_FOUND, this, &Level14::kittyFound);
    }
    void removeDisplayObj() {}  // the children stay until the scene is replaced

    rt::MovieClip* level_ = nullptr;
};
RT_REGISTER_CLASS_ART(Level14, rt::ArtContract<Level14>({kLevelClip, kFrameBtn}));

// The washing machine: start it, open its door while it runs, tap the cat inside.
class Level29 final : public LevelScene {
public:
    Level29() : LevelScene("Level29") {}

protected:
    void init() override {
        level_ = need<rt::MovieClip>(kLevelClip);
        if (!level_) return;
        level_->addEventListener("machineOn", this, &Level29::handleMachine);
        level_->addEventListener("doorOpen", this, &Level29::handleDoorOpen);
        level_->addEventListener(KITTY_FOUND, this, &Level29::kittyFound);
    }

private:
    void handleMachine(rt::Event&) {
        if (level_) level_->gotoAndPlay(2);
    }
    void handleDoorOpen(rt::Event&) {
        if (level_) level_->gotoAndPlay("openDoor");
    }
    void kittyFound(rt::Event&) {
        if (!beginFind()) return;
        removeAllListener();
        removeDisplayObj();
        changeLevel();
    }
    void removeAllListener() {
        if (!level_) return;
        level_->removeEventListener("machineOn", this, &Level29::handleMachine);
        level_->removeEventListener("doorOpen", this, &Level29::handleDoorOpen);
        level_->removeEventListener(KITTY_FOUND, this, &Level29::kittyFound);
    }
    void removeDisplayObj() {}  // the children stay until the scene is replaced

    rt::MovieClip* level_ = nullptr;
};
RT_REGISTER_CLASS_ART(Level29, rt::ArtContract<Level29>({kLevelClip}));
