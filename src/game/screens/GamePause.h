#pragma once
#include <memory>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// The pause overlay: "Game paused" and four buttons (menu, home, restart, resume).
// One instance for the app's life; the shell adds it and it removes itself.
class GamePause : public rt::MovieClip {
public:
    GamePause();
    ~GamePause() override;

    rt::TextField* txt = nullptr;
    rt::SimpleButton* menuBtn = nullptr;
    rt::SimpleButton* homeBtn = nullptr;
    rt::SimpleButton* restartBtn = nullptr;
    rt::SimpleButton* playBtn = nullptr;

    // True while the overlay is up; set by the shell when it adds the overlay.
    bool isPaused = false;

    void removeMe();
    // Resume; the tap may be left out (the back key).
    void handlePlay();
    void handlePlay(rt::MouseEvent& e) { handlePlay(); }

private:
    void onAdded();
    void onMenu(rt::MouseEvent& e);
    void onHome(rt::MouseEvent& e);
    void onRestart(rt::MouseEvent& e);
    void arm(bool on);
    Debug debug_{"PauseScreen"};
    rt::ArtStandIns standIns_;
};
