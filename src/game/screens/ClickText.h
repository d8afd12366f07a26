#pragma once
#include <memory>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "screens/RewardedVideo.h"
#include "utils/debug/Debug.h"

class GenericPopup;

// The in-game HUD: taps left, hints, level progress, pause, hint and hint-shop buttons,
// and the rewarded-video offer for more taps (placement "Tap"). One instance, made by the
// shell and kept by the game state as textField.
class ClickText : public rt::MovieClip {
public:
    ClickText();
    ~ClickText() override;

    // Children placed by the art.
    rt::TextField* clicksCount = nullptr;
    rt::TextField* hintCount = nullptr;
    rt::TextField* episode = nullptr;
    rt::TextField* reward_amount = nullptr;
    rt::TextField* message_txt = nullptr;
    rt::MovieClip* tap_icon = nullptr;
    rt::MovieClip* hint_icon = nullptr;
    rt::MovieClip* progress_icon = nullptr;
    rt::MovieClip* hint_bg = nullptr;
    rt::SimpleButton* hint_btn = nullptr;
    rt::SimpleButton* buy_hint_btn = nullptr;
    rt::SimpleButton* pause_btn = nullptr;
    rt::SimpleButton* ad_btn = nullptr;
    rt::SimpleButton* adButtonDisplay = nullptr;

    // Whether the ad offer is up; the only guard of showing and withdrawing it.
    bool adButtonShowing = false;

    void updateAllFields();
    void enableHints();
    void disableHints();
    void showAdButton();
    void hideAdButton();
    // Accepts a message and shows nothing.
    void showHUDMessage(const std::string& message);

    // While a video for taps is awaited (between the tap on the offer and its notice).
    bool inAdExchange() const { return video_.waiting(); }

private:
    void onAdTap(rt::MouseEvent& e);
    void armAdButton(bool on);
    void onReward(const RewardNotice& n);
    void onAdShowFailed();
    void onAdClosed();
    void endExchange();
    void onFailBoxClosed();

    RewardedVideo video_;
    Debug debug_{"HUD"};
    std::weak_ptr<GenericPopup> failBox_;
    rt::ArtStandIns standIns_;
};
