#include "core/InteractiveObject.h"

#include "runtime/Log.h"
#include "runtime/Runtime.h"

namespace {

constexpr const char* ANIM_COMPLETE = "animComplete";
constexpr const char* RESET = "reset";
constexpr const char* CAT_FOUND = "catFound";
constexpr const char* CAT_BUTTON = "catBtn";

// The class switches the runtime's input to touch points before its first object is made;
// the mode is global, so doing it again for every object changes nothing.
void touchInput() {
    if (rt::Runtime::exists()) rt::Runtime::get().stage().inputMode = "touchPoint";
}

rt::DisplayObject* catButtonOf(rt::MovieClip* clip) {
    return clip ? clip->getChildByName(CAT_BUTTON) : nullptr;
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

rt::MovieClip* InteractiveObject::iObj() const { return child<rt::MovieClip>("iObj"); }

bool InteractiveObject::armed() const {
    return hasListener(rt::Event::CLICK, this, &InteractiveObject::handleInteractiveObject);
}

void InteractiveObject::addEventListeners() {
    addEventListener(rt::Event::CLICK, this, &InteractiveObject::handleInteractiveObject);
    addEventListener(CAT_FOUND, this, &InteractiveObject::handleCat);
}

void InteractiveObject::handleInteractiveObject(rt::MouseEvent&) {
    _debug.show(std::string("Bool Val ") + (showCat ? "true" : "false"));
    if (showCat) {
        gotoAndStop(FRAME_CAT);
        rt::MovieClip* clip = iObj();
        rt::DisplayObject* button = catButtonOf(clip);
        if (!button) {
            rt::log("faulty art: '" + className() + "' shows no " + CAT_BUTTON + " on frame 3");
        } else {
            button->addEventListener(rt::Event::CLICK, this, &InteractiveObject::handleCatBtn);
        }
        if (clip) clip->addEventListener(RESET, this, &InteractiveObject::handleReset);
    } else {
        gotoAndStop(FRAME_EMPTY);
        if (rt::MovieClip* clip = iObj())
            clip->addEventListener(ANIM_COMPLETE, this, &InteractiveObject::handleAnimComplete);
        else
            rt::log("faulty art: '" + className() + "' shows no iObj on frame 2");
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
    if (catFoundCallBack) catFoundCallBack();
}

void InteractiveObject::handleAnimComplete(rt::Event&) { gotoAndStop(FRAME_IDLE); }

void InteractiveObject::removeListeners() {
    removeEventListener(rt::Event::CLICK, this, &InteractiveObject::handleInteractiveObject);
    rt::MovieClip* clip = iObj();
    if (!clip) return;
    if (currentFrame() == FRAME_CAT) {
        if (rt::DisplayObject* button = catButtonOf(clip))
            button->removeEventListener(rt::Event::CLICK, this, &InteractiveObject::handleCatBtn);
        clip->removeEventListener(RESET, this, &InteractiveObject::handleReset);
    } else {
        clip->removeEventListener(ANIM_COMPLETE, this, &InteractiveObject::handleAnimComplete);
    }
}

rt::ArtNeeds interactiveObjectNeeds() {
    rt::ArtNeeds needs;
    needs.minFrames = 3;
    needs.children = {{"iObj", 1}, {"iObj", 2}, {"iObj", 3}};
    return needs;
}

RT_REGISTER_CLASS(InteractiveObject, {.minFrames = 3, .labels = {}, .children = {{"iObj", 1}, {"iObj", 2}, {"iObj", 3}}});
