#include "screens/TapsFinished.h"

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"

TapsFinished::TapsFinished() : rt::MovieClip("TapsFinished") {
    title_text = child<rt::TextField>("title_text");
    copy_text = child<rt::TextField>("copy_text");
    cancel_btn = child<rt::MovieClip>("cancel_btn");
    bg_btn = child<rt::SimpleButton>("bg_btn");
    if (cancel_btn) cancel_btn->setButtonMode(true);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &TapsFinished::onAdded);
}

TapsFinished::~TapsFinished() = default;

void TapsFinished::onAdded() {
    if (cancel_btn) cancel_btn->addEventListener(rt::Event::CLICK, this, &TapsFinished::onCancel);
    if (title_text) title_text->setText(Localise::getText("204"));
    if (copy_text) copy_text->setText(Localise::getText("205"));
}

void TapsFinished::onCancel(rt::MouseEvent&) {
    auto keep = self();
    // One way on: a second tap before the popup goes does nothing.
    if (cancel_btn) cancel_btn->removeEventListener(rt::Event::CLICK, this, &TapsFinished::onCancel);
    debug_.show("cancel");
    dispatchEvent(CLOSE_TAPS_IAP_POPUP);
    GameSingleton::getInstance()->changeScreenTo("GameOver");
}

RT_REGISTER_CLASS(TapsFinished, {.minFrames = 0, .labels = {}, .children = {{"title_text", 1}, {"copy_text", 1}, {"cancel_btn", 1}, {"bg_btn", 1}}});
