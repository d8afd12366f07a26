#include "clips/more/EndScreenNew_198.h"

#include "runtime/Registry.h"

EndScreenNew_198::EndScreenNew_198() : rt::MovieClip("EndScreenNew_198") {
    addFrameScript(ARM_FRAME, [this] { onArmFrame(); });
}

EndScreenNew_198::~EndScreenNew_198() = default;

void EndScreenNew_198::onArmFrame() {
    stop();
    if (auto* s = stage()) s->inputMode = "touchPoint";
    if (auto* b = menu_btn()) b->addEventListener(rt::Event::CLICK, this, &EndScreenNew_198::handleMenu);
    if (auto* b = restart_btn()) b->addEventListener(rt::Event::CLICK, this, &EndScreenNew_198::handleRestart);
    armed_ = true;
}

void EndScreenNew_198::handleMenu(rt::MouseEvent&) {
    auto keep = self();
    dispatchEvent(MENU);
}

void EndScreenNew_198::handleRestart(rt::MouseEvent&) {
    auto keep = self();
    dispatchEvent(RESTART);
}

RT_REGISTER_CLASS(EndScreenNew_198, {.minFrames = EndScreenNew_198::ARM_FRAME,
                                     .labels = {},
                                     .children = {{"menu_btn", EndScreenNew_198::ARM_FRAME},
                                                  {"restart_btn", EndScreenNew_198::ARM_FRAME}}});
