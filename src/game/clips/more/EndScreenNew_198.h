#pragma once
#include "runtime/ArtContract.h"
#include "runtime/Display.h"

// The end screen's body: an intro that stops on frame 89, where its two buttons are armed.
// It reports "menu" and "restart" by plain events dispatched on itself.
class EndScreenNew_198 : public rt::MovieClip {
public:
    static constexpr int ARM_FRAME = 89;
    static constexpr const char* MENU = "menu";
    static constexpr const char* RESTART = "restart";
    static constexpr const char* RATE = "rate";

    EndScreenNew_198();
    ~EndScreenNew_198() override;

    // Editor children; they exist from the frame that places them.
    rt::DisplayObject* menu_btn() const { return rt::lookupChild(*this, "menu_btn"); }
    rt::DisplayObject* restart_btn() const { return rt::lookupChild(*this, "restart_btn"); }
    bool armed() const { return armed_; }

    void handleMenu(rt::MouseEvent& e);
    void handleRestart(rt::MouseEvent& e);

private:
    void onArmFrame();
    bool armed_ = false;
};
