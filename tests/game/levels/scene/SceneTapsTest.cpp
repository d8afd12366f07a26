// Every level scene in play, tapped where a player aims: at the middle of what they see.
#include <cmath>
#include <cstdlib>

#include "game/support/InPlayFixture.h"
#include "game/support/SceneWalk.h"
#include "runtime/Render.h"

namespace scenes2 {
namespace {

using scene_walk::shown;
using scene_walk::within;

// Takes taps: a tap or a press (a drag's start) does something to it.
bool tappable(const rt::DisplayObject& o) {
    return o.hasEventListener(rt::Event::CLICK) || o.hasEventListener(rt::Event::MOUSE_DOWN);
}

// The first object from `o` up that takes taps (the stage's own count of taps left out).
const rt::DisplayObject* takerOf(const rt::DisplayObject* o) {
    for (; o && o->parent(); o = o->parent())
        if (tappable(*o)) return o;
    return nullptr;
}

// The middle of the part of an object's bounds that lies on the stage.
bool middleOf(const rt::DisplayObject& o, rt::Point& m) {
    rt::Rect b = o.getBounds(nullptr);
    double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
    double x1 = std::min(800.0, b.x + b.width), y1 = std::min(480.0, b.y + b.height);
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    m = {(x0 + x1) / 2, (y0 + y1) / 2};
    return true;
}

class SceneTapsTest : public core_test::InPlayTest {
protected:
    std::vector<rt::DisplayObject*> tappables() {
        std::vector<rt::DisplayObject*> out;
        scene_walk::collect(scene(), [](rt::DisplayObject& o) { return tappable(o); }, out);
        return out;
    }

    rt::BitmapData stageNow() {
        rt::BitmapData b(800, 480);
        b.draw(runtime->stage());
        return b;
    }

    // The tappable objects whose middle gives the tap to something that is neither they nor
    // another tappable object drawn over them.
    std::vector<std::string> missedMiddles() {
        std::vector<std::string> bad;
        rt::BitmapData all = stageNow();
        // Whether the object draws the pixel at this point (it changes when the object is hidden).
        auto drawsAt = [&](const rt::DisplayObject* o, rt::Point m) {
            auto* t = const_cast<rt::DisplayObject*>(o);
            t->visible = false;
            rt::BitmapData without = stageNow();
            t->visible = true;
            return without.pixel(int(m.x), int(m.y)) != all.pixel(int(m.x), int(m.y));
        };
        for (rt::DisplayObject* o : tappables()) {
            rt::Point m;
            if (!middleOf(*o, m)) continue;
            const rt::DisplayObject* hit = runtime->stage().hitTest(m);
            if (within(hit, o)) continue;
            const rt::DisplayObject* taker = takerOf(hit);
            if (taker && !within(o, taker) && drawsAt(taker, m)) continue;  // another tappable thing over it
            bad.push_back(o->name + " (" + o->className() + ") at " + std::to_string(int(m.x)) + "," +
                          std::to_string(int(m.y)) + " goes to " + (hit ? hit->name + " (" + hit->className() + ")" : "-"));
        }
        return bad;
    }
};

TEST_F(SceneTapsTest, TheMiddleOfEveryTappableObjectTakesItsTap) {
    const auto ids = scene_walk::episodeLevelIds();
    ASSERT_EQ(ids.size(), 166u);
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        play({id}, 99);
        ASSERT_TRUE(scene());
        for (int look = 0; look < 3; ++look) {
            auto bad = missedMiddles();
            EXPECT_TRUE(bad.empty()) << id << " after " << look * 1000 << " ms: " << ::testing::PrintToString(bad);
            if (!bad.empty()) break;
            advance(1000);
        }
    }
}

}  // namespace
}  // namespace scenes2
