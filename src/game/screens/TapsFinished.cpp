/*
 * Binds the popup's art, fills in its two localised texts once it is on the stage, and turns a tap
 * on the cancel button into a close event followed by the change to the GameOver screen.
 */
#include "screens/TapsFinished.h"

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

namespace {
const rt::ArtContract<TapsFinished> kArt{{
    {"title_text", &TapsFinished::title_text},
    {"copy_text", &TapsFinished::copy_text},
    {"cancel_btn", &TapsFinished::cancel_btn},
    {"bg_btn", &TapsFinished::bg_btn},
}};
}  // namespace

RT_REGISTER_CLASS_ART(TapsFinished, kArt);

TapsFinished::TapsFinished() : rt::MovieClip("TapsFinished") {
    standIns_ = kArt.bind(*this);
    cancel_btn->setButtonMode(true);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &TapsFinished::onAdded);
}

TapsFinished::~TapsFinished() = default;

void TapsFinished::onAdded() {
    cancel_btn->addEventListener(rt::Event::CLICK, this, &TapsFinished::onCancel);
    title_text->setText(Localise::getText("204"));
    copy_text->setText(Localise::getText("205"));
}

void TapsFinished::onCancel(rt::MouseEvent&) {
    // Main takes the popup off the stage while the close event below is being dispatched, so this
    // reference keeps the object alive until the handler returns.
    auto keep = self();
    // One way on: a second tap before the popup goes does nothing.
    cancel_btn->removeEventListener(rt::Event::CLICK, this, &TapsFinished::onCancel);
    debug_.show("cancel");
    // Sent before the screen change, so Main has cleared its popup flag by the time GameOver is
    // asked for.
    dispatchEvent(CLOSE_TAPS_IAP_POPUP);
    GameSingleton::getInstance()->changeScreenTo("GameOver");
}
