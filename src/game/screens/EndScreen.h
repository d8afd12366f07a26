#pragma once
#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

class EndScreenNew_198;

// After the last level of the last episode, shown inside GameScreen: the body's animation,
// then back to the episode menu, or the whole game again from the tutorial.
class EndScreen : public rt::MovieClip {
public:
    EndScreen();
    ~EndScreen() override;

    EndScreenNew_198* endScreen = nullptr;  // the body

    void handleMenubtn();
    void handleRestartbtn();
    void handleRatebtn();
    // The screen's own listeners: being added to the stage, and those on the body.
    void removeAllListeners();

private:
    void init();
    Debug debug_{"EndScreen", true};
    rt::ArtStandIns standIns_;
};
