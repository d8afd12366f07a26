#pragma once
// A runtime with the shipped art and the real game state, a scene shown on the stage, and
// taps aimed at named children.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "comms/GameSingleton.h"
#include "core/InteractiveObject.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "game/support/GameFixture.h"
#include "localisation/Localise.h"
#include "runtime/Render.h"
#include "support/EventWatcher.h"

namespace scene_test {

class SceneTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gs = GameSingleton::getInstance();
        transitions = rt::make<rt::Sprite>();
        gs->transitionHolder = transitions.get();
        events.watch(*gs, {ScreenEvent::MEOW}, [this](rt::Event&) {
            ++meows;
            childrenAtMeow = scene ? scene->numChildren() : -1;
        });
        events.watch(*gs, {GameEvent::GAME_BEGIN}, [this](rt::Event&) {
            ++gameBegins;
            sceneChildrenAtNextLevel = scene ? scene->numChildren() : -1;
        });
    }

    void TearDown() override {
        scene.reset();
        GameTest::TearDown();
    }
    void resetSingletons() override {
        GameTest::resetSingletons();
        transitions.reset();
    }

    // Makes the registered class and shows it on the stage in place of the scene shown before
    // (which leaves the stage); the set-up runs.
    rt::MovieClip* show(const std::string& className) {
        if (scene && scene->parent()) scene->parent()->removeChild(scene.get());
        scene.reset();
        rt().drainDeferred();
        auto obj = rt::ClassRegistry::get().create(className);
        EXPECT_TRUE(obj) << "no class " << className;
        scene = std::dynamic_pointer_cast<rt::MovieClip>(obj);
        EXPECT_TRUE(scene) << className << " is no clip";
        if (!scene) return nullptr;
        rt().stage().addChild(scene);
        rt().drainDeferred();
        return scene.get();
    }

    template <class T = rt::DisplayObject> T* at(const std::string& path) const {
        if (!scene) return nullptr;
        return dynamic_cast<T*>(path.empty() ? static_cast<rt::DisplayObject*>(scene.get()) : scene->findPath(path));
    }

    // Taps (the one checked way) an object, or the child of the scene at this path.
    using Tester::tapOn;
    bool tapOn(const std::string& path) { return Tester::tapOn(at(path)); }

    // The cat's visible pixels (those that change when it is hidden) and how many of them
    // deliver a tap to the target (the cat itself unless told).
    struct CatPixels {
        int visible = 0, reaching = 0;
        double share() const { return visible ? static_cast<double>(reaching) / visible : 0; }
    };
    CatPixels catPixels(rt::DisplayObject* cat, const rt::DisplayObject* target = nullptr) {
        CatPixels n;
        if (!cat) return n;
        if (!target) target = cat;
        rt::BitmapData shown(800, 480), hidden(800, 480);
        shown.draw(rt().stage());
        const bool wasVisible = cat->visible;
        cat->visible = false;
        hidden.draw(rt().stage());
        cat->visible = wasVisible;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 800; ++x) {
                if (shown.pixel(x, y) == hidden.pixel(x, y)) continue;
                ++n.visible;
                if (within(rt().stage().hitTest({x + 0.5, y + 0.5}), target)) ++n.reaching;
            }
        return n;
    }
    // Where the scene shows its cat ready to be found, a player aiming at any part of it finds
    // it: at least half of its visible pixels take the tap.
    void expectCatTakesTaps(rt::DisplayObject* cat, const std::string& scene,
                            const rt::DisplayObject* target = nullptr) {
        ASSERT_TRUE(cat) << scene;
        CatPixels n = catPixels(cat, target);
        EXPECT_GT(n.visible, 0) << scene << ": the cat is not to be seen";
        EXPECT_GE(n.share(), 0.5) << scene << ": " << n.reaching << " of the cat's " << n.visible
                                  << " visible pixels take a tap";
        if (std::getenv("CAT_PIXELS"))
            std::printf("cat pixels %s %d/%d %.0f%%\n", scene.c_str(), n.reaching, n.visible, 100 * n.share());
    }

    // Whether any point of the object takes a tap.
    bool reachable(const rt::DisplayObject* obj) {
        if (!obj) return false;
        rt::Rect b = obj->getBounds(nullptr);
        for (double y = b.y + 1; y < b.y + b.height; y += 3)
            for (double x = b.x + 1; x < b.x + b.width; x += 3)
                if (x >= 0 && y >= 0 && x < 800 && y < 480 && within(rt().stage().hitTest({x, y}), obj)) return true;
        return false;
    }

    // The language files loaded (then switched to `lang` when given); false when they did not load.
    bool loadTexts(const char* lang = nullptr) {
        Localise::resetForTests();
        Localise::init();
        auto settle = [this] {
            for (int i = 0; i < 50 && !Localise::ready; ++i) {
                rt().scheduler().settle();
                rt().advance(1);
            }
        };
        settle();
        if (lang && Localise::ready) {
            Localise::changeLanguage(lang);
            settle();
        }
        return Localise::ready;
    }

    // Screenshots for a person to look at, when SCENE_SHOTS names a folder.
    void screenshot(const std::string& name) {
        const char* dir = std::getenv("SCENE_SHOTS");
        if (!dir || !*dir) return;
        rt::BitmapData bmp(800, 480);
        bmp.draw(rt().stage());
        bmp.savePng(std::string(dir) + "/" + name + ".png");
    }

    int catFinds() const { return transitions ? transitions->numChildren() : 0; }
    // Called at a find: the scene keeps its children for 1600 ms and clears them then.
    void expectClearedAfter1600(const rt::DisplayObjectContainer& s) {
        rt().advance(1599);
        EXPECT_GT(s.numChildren(), 0) << "children cleared before 1600 ms after the find";
        rt().advance(1);
        EXPECT_EQ(s.numChildren(), 0) << "children not cleared 1600 ms after the find";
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

    GameSingleton* gs = nullptr;
    std::shared_ptr<rt::Sprite> transitions;
    std::shared_ptr<rt::MovieClip> scene;
    testsupport::EventWatcher events;  // the game's meows and level starts
    int meows = 0;
    int gameBegins = 0;
    int sceneChildrenAtNextLevel = -1;  // the scene's children when the next level began
    int childrenAtMeow = -1;            // the scene's children at the last meow
};

// One step of a scripted play: tap a named child, or let n display ticks pass.
struct Step {
    enum Kind { TAP, TICKS } kind;
    std::string path;
    int ticks = 0;
};
inline Step tapStep(std::string path) { return {Step::TAP, std::move(path), 0}; }
inline Step ticks(int n) { return {Step::TICKS, "", n}; }

}  // namespace scene_test
