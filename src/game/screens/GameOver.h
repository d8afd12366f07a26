#pragma once
#include <memory>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

class AskForHelpButton_650;

// The game-over screen: uses a life, shows the level as it was at the last tap, offers
// replay (while a life is left), the episode menu and home.
class GameOver : public rt::MovieClip {
public:
    // Button positions when no picture is held.
    static constexpr double REPLAY_X_NO_SHOT = 206, MENU_X_NO_SHOT = 275, HOME_X_NO_SHOT = 330;

    GameOver();
    ~GameOver() override;

    rt::SimpleButton* replay_btn = nullptr;
    rt::SimpleButton* menu_btn = nullptr;
    rt::SimpleButton* home_btn = nullptr;
    rt::MovieClip* screenshotHolder = nullptr;
    AskForHelpButton_650* askForHelp_btn = nullptr;
    // The mask of the picture, when one is shown.
    rt::DisplayObject* screenshotMask = nullptr;

    // Disarms the three buttons.
    void removeAllListeners();
    // Uploads the screenshot and shares its page on the social network. No button leads here.
    void shareScreenShot();
    static constexpr int SHARE_UPLOAD_DELAY_MS = 100;

private:
    void onAdded();
    void onReplay(rt::MouseEvent& e);
    void onMenu(rt::MouseEvent& e);
    void onHome(rt::MouseEvent& e);
    bool used_ = false;
    Debug debug_{"GameOver"};
    rt::ArtStandIns standIns_;
};
