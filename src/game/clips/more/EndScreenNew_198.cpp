#include "clips/more/EndScreenNew_198.h"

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
    // Holds the clip until the dispatch returns, since a listener may take the screen down in
    // answer.
    auto keep = self();
    dispatchEvent(MENU);
}

void EndScreenNew_198::handleRestart(rt::MouseEvent&) {
    auto keep = self();
    dispatchEvent(RESTART);
}

namespace {
using Body = EndScreenNew_198;
// Read on the arm frame.
const rt::ArtContract<Body> kBodyArt({{"menu_btn", Body::ARM_FRAME}, {"restart_btn", Body::ARM_FRAME}},
                                     Body::ARM_FRAME);
}  // namespace

RT_REGISTER_CLASS_ART(EndScreenNew_198, kBodyArt);
