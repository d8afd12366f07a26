#pragma once
#include <string>
#include <vector>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "runtime/Registry.h"

// Base of the scripted scene clips: frame scripts that stop the clip, arm and disarm its
// own buttons and report to the holder by plain events dispatched on the clip itself.
class SceneClip : public rt::MovieClip {
public:
    explicit SceneClip(const std::string& symbol) : rt::MovieClip(symbol) {}

protected:
    // The named child of the current frame; faulty art is logged and gives nullptr.
    rt::DisplayObject* part(const std::string& name) const;

    // Arms a button of the current frame with a tap handler (twice arms once).
    template <class T> void arm(const std::string& name, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        if (auto* b = part(name)) b->addEventListener(rt::Event::CLICK, owner, fn);
    }
    template <class T> void disarm(const std::string& name, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        if (auto* b = part(name)) b->removeEventListener(rt::Event::CLICK, owner, fn);
    }

    // The usual frame scripts that arm or disarm: touch input first; a rest also stops.
    template <class T> void restAndArm(const std::string& name, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        touchInput();
        stop();
        arm(name, owner, fn);
    }
    template <class T> void touchArm(const std::string& name, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        touchInput();
        arm(name, owner, fn);
    }
    template <class T> void touchDisarm(const std::string& name, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        touchInput();
        disarm(name, owner, fn);
    }

    // A plain report: a type, no data, not bubbling.
    void report(const char* type) { dispatchEvent(std::string(type)); }

    // Input by touch points (a global mode of the runtime).
    static void touchInput();
};

// One scripted frame of a clip that only stops and reports.
struct ClipStep {
    enum Act { NONE, STOP, REST };  // REST: back to frame 1, stopped
    int frame;
    Act act;
    const char* report = nullptr;  // dispatched after the act
};
using ClipSteps = std::vector<ClipStep>;

// A clip whose scripts only stop, go back to rest and report (the reveal clips and their
// kin): the step list is its whole behaviour.
class StepClip : public SceneClip {
public:
    StepClip(const std::string& symbol, const ClipSteps& steps);

private:
    void run(const ClipStep& s);
};

// What a step list's class needs of its art: the frames up to the last scripted one, and the
// named children and labels given.
int lastStepFrame(const ClipSteps& steps);
template <class T>
rt::ArtContract<T> stepClipArt(const ClipSteps& steps,
                               std::initializer_list<typename rt::ArtContract<T>::Child> children = {},
                               std::vector<std::string> labels = {}) {
    return rt::ArtContract<T>(children, lastStepFrame(steps), std::move(labels));
}

// A table row's art needs, written without designators.
inline rt::ArtNeeds artNeeds(int minFrames, std::vector<rt::ArtChildNeed> children = {},
                             std::vector<std::string> labels = {}) {
    return rt::ArtNeeds{.minFrames = minFrames, .labels = std::move(labels), .children = std::move(children)};
}

// Defines and registers a StepClip class (in a .cpp file), with its steps in kName:
//   const ClipSteps kSymbol49_1674 = {{1, ClipStep::STOP}, {99, ClipStep::STOP, "kittyFound"}};
//   STEP_CLIP(Symbol49_1674);  or, with named children and labels of the art,
//   STEP_CLIP(Symbol2_1696, {{"kittyBtn", 24}}, {"someLabel"});
#define STEP_CLIP(Name, ...)                 \
    class Name final : public StepClip {     \
    public:                                  \
        Name() : StepClip(#Name, k##Name) {} \
    };                                       \
    RT_REGISTER_CLASS_ART(Name, stepClipArt<Name>(k##Name __VA_OPT__(, __VA_ARGS__)))
