#include "components/ui/button/CustomButton.h"

#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

CustomButton::CustomButton() : CustomButton("CustomButton") {}

CustomButton::CustomButton(const std::string& symbol) : rt::MovieClip(symbol) {
    setEnableButton(true);
    if (rt::Runtime::exists()) rt::stage().inputMode = "touchPoint";
}

// Each frame but 1 counts as enabled, so a frame change made elsewhere alters this answer without
// touching the tap listener.
bool CustomButton::enableButton() const { return currentFrame() != 1; }

void CustomButton::setEnableButton(bool on) {
    gotoAndStop(on ? 2 : 1);
    setButtonMode(on);
    if (on) addEventListener(rt::Event::CLICK, this, &CustomButton::onTap);
    else removeEventListener(rt::Event::CLICK, this, &CustomButton::onTap);
}

void CustomButton::onTap(rt::MouseEvent& e) {
    e.stopImmediatePropagation();
    e.preventDefault();
    dispatchEvent(CUSTOM_CLICK);
}

RT_REGISTER_CLASS_ART(CustomButton, rt::ArtContract<CustomButton>({}, 2));
