/*
 * Runs a tappable object as a three-frame state machine: a tap on the object moves it to the cat
 * frame or the empty frame depending on showCat, and events from that frame's own children drive
 * the next step. Because each frame brings its own iObj, child listeners are attached only after
 * the frame change and are lost with the frame. Both "animComplete" and "reset" lead back to idle,
 * ready for another tap, until removeListeners() ends the cycle.
 */
#include "core/InteractiveObject.h"

#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

namespace {

constexpr const char* ANIM_COMPLETE = "animComplete";
constexpr const char* RESET = "reset";
constexpr const char* CAT_FOUND = "catFound";
// The cat button of the cat frame's iObj.
constexpr const char* CAT_BUTTON = "iObj/catBtn";

// The class switches the runtime's input to touch points before its first object is made;
// the mode is global, so doing it again for every object changes nothing.
void touchInput() {
    // Objects can be built before the runtime exists; the mode is then left alone, since get()
    // needs a runtime.
    if (rt::Runtime::exists()) rt::Runtime::get().stage().inputMode = "touchPoint";
}

using IO = InteractiveObject;
// Every frame shows its own iObj. Built on first use: the symbols built on the class
// register from other files.
const rt::ArtContract<IO>& art() {
    static const rt::ArtContract<IO> contract({{"iObj", IO::FRAME_IDLE, rt::ArtKind::CLIP},
                                               {"iObj", IO::FRAME_EMPTY, rt::ArtKind::CLIP},
                                               {"iObj", IO::FRAME_CAT, rt::ArtKind::CLIP}},
                                              IO::FRAME_CAT);
    return contract;
}

}  // namespace

InteractiveObject::InteractiveObject() : InteractiveObject("InteractiveObject") {}

InteractiveObject::InteractiveObject(const std::string& symbol)
    : rt::MovieClip(symbol), _debug("InteractiveObject", true) {
    touchInput();
    addEventListeners();
    _debug.show(std::to_string(currentFrame()));
}

InteractiveObject::~InteractiveObject() = default;

rt::MovieClip* InteractiveObject::iObj() const { return rt::lookupChild<rt::MovieClip>(*this, "iObj"); }

bool InteractiveObject::armed() const {
    // The listener itself is the armed state, so no separate flag has to be kept in step with
    // removeListeners().
    return hasListener(rt::Event::CLICK, this, &InteractiveObject::handleInteractiveObject);
}

void InteractiveObject::addEventListeners() {
    addEventListener(rt::Event::CLICK, this, &InteractiveObject::handleInteractiveObject);
    addEventListener(CAT_FOUND, this, &InteractiveObject::handleCat);
}

void InteractiveObject::handleInteractiveObject(rt::MouseEvent&) {
    _debug.show(std::string("Bool Val ") + (showCat ? "true" : "false"));
    if (showCat) {
        // The frame must change before the lookups below, or the listeners would land on the
        // children of the frame being left.
        gotoAndStop(FRAME_CAT);
        if (rt::DisplayObject* button = rt::lookupChild(*this, CAT_BUTTON))
            button->addEventListener(rt::Event::CLICK, this, &InteractiveObject::handleCatBtn);
        if (rt::MovieClip* clip = iObj()) clip->addEventListener(RESET, this, &InteractiveObject::handleReset);
    } else {
        gotoAndStop(FRAME_EMPTY);
        if (rt::MovieClip* clip = iObj())
            clip->addEventListener(ANIM_COMPLETE, this, &InteractiveObject::handleAnimComplete);
    }
    _debug.show("current Frame " + std::to_string(currentFrame()));
}

void InteractiveObject::handleCat(rt::Event&) { _debug.show("CatFound in IO"); }

void InteractiveObject::handleReset(rt::Event&) {
    gotoAndStop(FRAME_IDLE);
    _debug.show("current Frame " + std::to_string(currentFrame()));
}

void InteractiveObject::handleCatBtn(rt::MouseEvent&) {
    _debug.show("catClicked1");
    // An empty std::function throws when called, and the callback is set only on the hiding
    // object. The frame stays on the cat here; leaving it is up to "reset" or the callback.
    if (catFoundCallBack) catFoundCallBack();
}

void InteractiveObject::handleAnimComplete(rt::Event&) { gotoAndStop(FRAME_IDLE); }

void InteractiveObject::removeListeners() {
    // The object's own tap goes first, so armed() turns false even when the frame has no iObj and
    // the method returns early.
    removeEventListener(rt::Event::CLICK, this, &InteractiveObject::handleInteractiveObject);
    rt::MovieClip* clip = iObj();
    if (!clip) return;
    // The frame tells which child listeners the tap handler added, so the branches must mirror
    // those of handleInteractiveObject.
    if (currentFrame() == FRAME_CAT) {
        if (rt::DisplayObject* button = rt::lookupChild(*this, CAT_BUTTON))
            button->removeEventListener(rt::Event::CLICK, this, &InteractiveObject::handleCatBtn);
        clip->removeEventListener(RESET, this, &InteractiveObject::handleReset);
    } else {
        clip->removeEventListener(ANIM_COMPLETE, this, &InteractiveObject::handleAnimComplete);
    }
}

rt::ArtNeeds interactiveObjectNeeds() { return art().needs(); }

RT_REGISTER_CLASS_ART(InteractiveObject, art());
