#pragma once
// A runtime with the shipped art and the real game state, a scene shown on the stage, and
// taps aimed at named children.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>
#include <string>

#include "comms/GameSingleton.h"
#include "core/InteractiveObject.h"
#include "events/GameEvent.h"
#include "events/ScreenEvent.h"
#include "localisation/Localise.h"
#include "runtime/Render.h"
#include "support/TestRuntime.h"

namespace scenes1 {

class SceneTest : public testing_rt::RuntimeTest {
protected:
    rt::RuntimeOptions options() override {
        auto o = testing_rt::testOptions(true);
        o.dataDir = CATGAME_DATA_DIR;
        return o;
    }

    void SetUp() override {
        RuntimeTest::SetUp();
        gs = GameSingleton::getInstance();
        transitions = rt::make<rt::Sprite>();
        gs->transitionHolder = transitions.get();
        gs->addEventListener(ScreenEvent::MEOW, this, &SceneTest::onMeow);
        gs->addEventListener(GameEvent::GAME_BEGIN, this, &SceneTest::onGameBegin);
    }

    void TearDown() override {
        scene.reset();
        GameSingleton::resetForTests();
        transitions.reset();
        RuntimeTest::TearDown();
    }

    // Makes the registered class, puts it on the stage (the set-up runs) and returns it.
    rt::MovieClip* show(const std::string& className) {
        if (scene) {
            rt().stage().removeChild(scene.get());
            scene.reset();
            rt().drainDeferred();
        }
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

    static bool within(const rt::DisplayObject* hit, const rt::DisplayObject* obj) {
        for (auto* o = hit; o; o = o->parent())
            if (o == obj) return true;
        return false;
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

    // Screenshots for a person to look at, when SCENES1_SHOTS names a folder.
    void screenshot(const std::string& name) {
        const char* dir = std::getenv("SCENES1_SHOTS");
        if (!dir || !*dir) return;
        rt::BitmapData bmp(800, 480);
        bmp.draw(rt().stage());
        bmp.savePng(std::string(dir) + "/" + name + ".png");
    }

    int catFinds() const { return transitions ? transitions->numChildren() : 0; }

    void onMeow(rt::Event&) { ++meows; }
    void onGameBegin(rt::Event&) {
        ++gameBegins;
        sceneChildrenAtNextLevel = scene ? scene->numChildren() : -1;
    }

    GameSingleton* gs = nullptr;
    std::shared_ptr<rt::Sprite> transitions;
    std::shared_ptr<rt::MovieClip> scene;
    int meows = 0;
    int gameBegins = 0;
    int sceneChildrenAtNextLevel = -1;
};

}  // namespace scenes1
