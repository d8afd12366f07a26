/*
 * Sizes a button to its label and turns press, release and tap into movement and one
 * BUTTON_CLICKED event. A variant calls setUpVariant once; each arrival on the stage then runs
 * init, which supplies the two parts the other methods work on. A press sinks both parts and sets
 * sunk_; either the tap or a release on the stage calls rise, which undoes the move once.
 */
#include "components/ui/button/GenericResizeableButton.h"

namespace {
// Only the addresses of these two matter: each is the key under which a lambda listener is added,
// and the release key is also used to remove it.
const char kReleaseTag = 0;
const char kArrivalTag = 0;
}

GenericResizeableButton::GenericResizeableButton(const std::string& symbol) : rt::MovieClip(symbol) {
    debug_ = Debug("GenericResizeableButton_" + name, true);
    setButtonMode(true);
}

GenericResizeableButton::~GenericResizeableButton() {
    // A press may still be pending here; its stage listener captures this and must not outlive the
    // button.
    if (releaseStage_) releaseStage_->removeEventListener(rt::Event::MOUSE_UP, this, &kReleaseTag);
}

void GenericResizeableButton::init(rt::DisplayObject* bg, rt::TextField* txt) {
    bg_ = bg;
    txt_ = txt;
    if (txt_) txt_->setAutoSize(rt::TextField::AutoSize::CENTER);
    addClickListener();
}

void GenericResizeableButton::setUpVariant(rt::DisplayObject* bg, rt::TextField* txt, std::function<void()> arriving) {
    addFrameScript(1, [txt] {
        if (txt) txt->setAutoSize(rt::TextField::AutoSize::CENTER);
    });
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &kArrivalTag, [this, bg, txt, arriving](rt::Event&) {
        if (arriving) arriving();
        init(bg, txt);
        if (buttonLabel && !buttonLabel->empty()) setButtonText(*buttonLabel);
    });
}

void GenericResizeableButton::setButtonText(const std::string& text) {
    // Stored before the check, so a label given before init is written on arrival.
    buttonLabel = text;
    if (!txt_ || !bg_) {
        debug_.show("setButtonText before init: '" + text + "' kept for later");
        return;
    }
    txt_->setText(text);
    // Measured after the text is set: a label 120 wide gives a background of 170.
    bg_->setWidth(txt_->width() + buttonTextPadding);
}

void GenericResizeableButton::disableButton() {
    isDisabled = true;
    if (bg_) bg_->alpha = 0.5;
    removeClickListener();
}

void GenericResizeableButton::enableButton() {
    isDisabled = false;
    if (bg_) bg_->alpha = 1;
    addClickListener();
}

void GenericResizeableButton::handleButtonClick(rt::MouseEvent&) {
    // Disabling first does not stop the rise, which looks at sunk_ alone. The event goes out last,
    // so its listeners find the button already settled.
    if (disableButtonOnClick) disableButton();
    rise();
    dispatchEvent(BUTTON_CLICKED);
}

void GenericResizeableButton::handleButtonDown(rt::MouseEvent&) {
    // The sunk_ test keeps a second press from moving the parts by another 5.
    if (isDisabled || sunk_) return;
    sink(buttonClickOffset);
    sunk_ = true;
    // A press that ends off the button brings no tap: its release on the stage undoes it.
    releaseStage_ = stage();
    if (releaseStage_)
        releaseStage_->addEventListener(rt::Event::MOUSE_UP, this, &kReleaseTag,
                                        [this](rt::Event& e) { handleStageRelease(e); });
}

void GenericResizeableButton::handleStageRelease(rt::Event& e) {
    if (releaseStage_) releaseStage_->removeEventListener(rt::Event::MOUSE_UP, this, &kReleaseTag);
    releaseStage_ = nullptr;
    // Climbs from the release target through its parents to learn whether the release was on this
    // button or one of its children. A disabled button has no tap handler to raise it, so it rises
    // here.
    for (auto* o = dynamic_cast<rt::DisplayObject*>(e.target()); o; o = o->parent())
        if (o == this && !isDisabled) return;  // the tap follows and moves it back
    rise();
}

void GenericResizeableButton::rise() {
    if (!sunk_) return;
    sunk_ = false;
    sink(-buttonClickOffset);
}

void GenericResizeableButton::sink(double by) {
    for (rt::DisplayObject* o : {bg_, static_cast<rt::DisplayObject*>(txt_)}) {
        if (!o) continue;
        o->x += by;
        o->y += by;
    }
}

// The press listener stays on; handleButtonDown turns away a disabled button by itself.
void GenericResizeableButton::removeClickListener() {
    removeEventListener(rt::Event::CLICK, this, &GenericResizeableButton::handleButtonClick);
}

void GenericResizeableButton::addClickListener() {
    addEventListener(rt::Event::CLICK, this, &GenericResizeableButton::handleButtonClick);
    addEventListener(rt::Event::MOUSE_DOWN, this, &GenericResizeableButton::handleButtonDown);
}
