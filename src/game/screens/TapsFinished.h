#pragma once
#include <memory>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// The taps-finished popup; its one button leads to the game-over screen.
class TapsFinished : public rt::MovieClip {
public:
    static constexpr const char* CLOSE_TAPS_IAP_POPUP = "CLOSE_TAPS_IAP_POPUP";

    TapsFinished();
    ~TapsFinished() override;

    rt::TextField* title_text = nullptr;
    rt::TextField* copy_text = nullptr;
    rt::MovieClip* cancel_btn = nullptr;
    rt::SimpleButton* bg_btn = nullptr;

private:
    void onAdded();
    void onCancel(rt::MouseEvent& e);
    Debug debug_{"TapFinished"};
    // Holds what binding the art returned, for as long as the popup lives.
    rt::ArtStandIns standIns_;
};
