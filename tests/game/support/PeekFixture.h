#pragma once
// The scene fixture of the trigger scenes, with scripted random draws for the peek, pick and
// dice scenes.
#include <string>
#include <vector>

#include "game/support/SceneFixture.h"

namespace peek_test {

class PeekTest : public scene_test::SceneTest {
protected:
    // The draw that makes randomNumWithin(min, max) answer `value`.
    static double drawFor(int value, int min, int max) { return (value - min + 0.5) / (max - min + 1); }

    // The next draws of randomNumWithin, as (value, min, max).
    struct Draw {
        int value, min, max;
    };
    void script(const std::vector<Draw>& draws) {
        std::vector<double> r;
        for (const Draw& d : draws) r.push_back(drawFor(d.value, d.min, d.max));
        rt().random().script(r);
    }

    int frameOf(const std::string& path) const {
        auto* c = at<rt::MovieClip>(path);
        return c ? c->currentFrame() : -1;
    }
    bool shown(const std::string& path) const {
        auto* o = at(path);
        return o && o->visible;
    }
    // Takes the scene off the stage, as the level host does when the player leaves.
    void leave() {
        if (scene && scene->parent()) scene->parent()->removeChild(scene.get());
        rt().drainDeferred();
    }
};

}  // namespace peek_test
