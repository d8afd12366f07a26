#include "clips/trigger/SceneClip.h"

#include <algorithm>

#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

rt::DisplayObject* SceneClip::part(const std::string& name) const { return rt::lookupChild(*this, name); }

void SceneClip::touchInput() {
    if (rt::Runtime::exists()) rt::Runtime::get().stage().inputMode = "touchPoint";
}

StepClip::StepClip(const std::string& symbol, const ClipSteps& steps) : SceneClip(symbol) {
    // Each script keeps its own copy of the step, so the list need not outlive the constructor.
    for (const ClipStep& s : steps) addFrameScript(s.frame, [this, s] { run(s); });
}

void StepClip::run(const ClipStep& s) {
    if (s.act == ClipStep::STOP) stop();
    if (s.act == ClipStep::REST) gotoAndStop(1);
    // Comes after the act, so a listener finds the clip already stopped or back on frame 1.
    if (s.report) report(s.report);
}

int lastStepFrame(const ClipSteps& steps) {
    int last = 0;
    for (const ClipStep& s : steps) last = std::max(last, s.frame);
    return last;
}
