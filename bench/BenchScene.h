#pragma once
// A runtime for the benchmarks, and one showing a scene of the game with its shipped art.
#include <memory>
#include <string>

#include "comms/GameSingleton.h"
#include "runtime/Display.h"
#include "runtime/Registry.h"
#include "runtime/Render.h"
#include "runtime/Runtime.h"

namespace bench {

inline rt::RuntimeOptions options(bool art = false) {
    rt::RuntimeOptions o;
    o.loadArt = art;
    o.dataDir = CATGAME_DATA_DIR;
    o.clockStart = 1'700'000'000'000;
    return o;
}

struct SceneRuntime {
    std::unique_ptr<rt::Runtime> runtime;
    std::shared_ptr<rt::Sprite> transitions;
    explicit SceneRuntime(const std::string& id) : runtime(std::make_unique<rt::Runtime>(options(true))) {
        rt::Renderer::initFonts();
        transitions = std::make_shared<rt::Sprite>();
        GameSingleton::getInstance()->transitionHolder = transitions.get();
        runtime->random().script({0.5});
        if (auto obj = rt::ClassRegistry::get().create(id)) runtime->stage().addChild(obj);
        runtime->drainDeferred();
    }
    ~SceneRuntime() {
        runtime->stage().removeChildren();
        GameSingleton::resetForTests();
        runtime.reset();
    }
};

// What a frame of the tree paints: fills (a fill or an outline of an item each) and text.
struct FillCount {
    int fills = 0, shapes = 0, texts = 0, visible = 0;
};

inline void countFills(const rt::DisplayObject& o, FillCount& n) {
    if (!o.visible || o.isMask()) return;
    ++n.visible;
    auto items = [&n](const rt::Graphics& g) {
        for (const auto& it : g.items()) n.fills += (it.hasFill ? 1 : 0) + (it.lineWidth > 0 ? 1 : 0);
    };
    if (auto* s = dynamic_cast<const rt::Shape*>(&o)) {
        ++n.shapes;
        items(s->graphics());
    }
    if (dynamic_cast<const rt::TextField*>(&o)) ++n.texts;
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o)) {
        items(c->graphics());
        for (const auto& ch : c->children()) countFills(*ch, n);
    }
}

inline FillCount countFills(const rt::DisplayObject& root) {
    FillCount n;
    countFills(root, n);
    return n;
}

}  // namespace bench
