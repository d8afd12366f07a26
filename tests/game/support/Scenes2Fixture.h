#pragma once
// The scene fixture of the location scenes (shipped art, the real game state, taps aimed at
// named children), with what the trigger, relay and tutorial scenes need besides.
#include <string>
#include <vector>

#include "game/support/SceneFixture.h"

namespace scenes2 {

class SceneTest : public scenes1::SceneTest {
protected:
    void SetUp() override {
        scenes1::SceneTest::SetUp();
        gs->addEventListener(ScreenEvent::MEOW, this, &SceneTest::onMeowSeen);
    }

    // Shows the class in place of the scene shown before (which leaves the stage).
    rt::MovieClip* show(const std::string& className) {
        if (scene && scene->parent()) scene->parent()->removeChild(scene.get());
        scene.reset();
        rt().drainDeferred();
        return scenes1::SceneTest::show(className);
    }

    // Whether a tap on the object would reach its tap handler now: it is hit somewhere and
    // listens for taps.
    bool live(const std::string& path) {
        auto* obj = at(path);
        return obj && obj->hasEventListener(rt::Event::CLICK) && reachable(obj);
    }

    rt::MovieClip* clip(const std::string& path = "level") const { return at<rt::MovieClip>(path); }

    // Taps the object as a person would, failing the test when no point of it can be reached.
    void tap(const std::string& path) { tapOn(path); }

    // Not a tap: a click dispatched straight to the object past the hit test (as if nothing
    // covered it), for the guards of handlers that no tap can reach now.
    void click(const std::string& path) {
        auto* obj = at(path);
        ASSERT_TRUE(obj) << path;
        rt::Point c = obj->localToGlobal({0, 0});
        rt::MouseEvent e(rt::Event::CLICK, c.x, c.y);
        obj->dispatchEvent(e);
    }

    void onMeowSeen(rt::Event&) { childrenAtMeow = scene ? scene->numChildren() : -1; }

    int childrenAtMeow = -1;
};

// One step of a scripted play: tap a named child, or let n display ticks pass.
struct Step {
    enum Kind { TAP, TICKS } kind;
    std::string path;
    int ticks = 0;
};
inline Step tapStep(std::string path) { return {Step::TAP, std::move(path), 0}; }
inline Step ticks(int n) { return {Step::TICKS, "", n}; }

}  // namespace scenes2
