// Every level scene in play, tapped where a player aims: at the middle of what they see.
#include <algorithm>
#include <cstdlib>

#include "game/support/InPlayFixture.h"
#include "game/support/SceneWalk.h"
#include "levels/scene/LevelScene.h"
#include "runtime/Render.h"
#include "support/Tester.h"

namespace scene_test {
namespace {

using scene_walk::shown;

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

// The cat to find (the other cats of a scene, one asleep, one that calls it, are looks only).
bool isCat(const rt::DisplayObject& o) {
    const std::string& c = o.className();
    if (c == "scn2_GreyCatLook" || c == "scn2_GirlCatLook") return false;
    return c.find("CatLook") != std::string::npos || c == "loc_CatBtn";
}

class SceneTapsTest : public core_test::InPlayTest {
protected:
    // The find has run (some scenes finish it a while after the tap).
    bool found() const {
        auto* level = dynamic_cast<const LevelScene*>(scene());
        return game().catFoundThisLevel || (level && level->catWasFound());
    }

    std::vector<rt::DisplayObject*> tappables() {
        std::vector<rt::DisplayObject*> out;
        scene_walk::collect(
            scene(), [](rt::DisplayObject& o) { return tappable(o); }, out);
        return out;
    }

    rt::BitmapData stageNow() {
        rt::BitmapData b(800, 480);
        b.draw(runtime->stage());
        return b;
    }
    // The stage's part under this rectangle, drawn into a bitmap of its size (the whole-cat
    // walk draws thousands: each only round its cat).
    rt::BitmapData stagePart(int x, int y, int w, int h) {
        rt::BitmapData b(w, h);
        rt::Stage& stage = runtime->stage();
        const double sx = stage.x, sy = stage.y;
        stage.x = -x;
        stage.y = -y;
        rt::Renderer::render(stage, b);
        stage.x = sx;
        stage.y = sy;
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
            if (testsupport::Tester::within(hit, o)) continue;
            const rt::DisplayObject* taker = takerOf(hit);
            if (taker && !testsupport::Tester::within(o, taker) && drawsAt(taker, m))
                continue;  // another tappable thing over it
            bad.push_back(o->name + " (" + o->className() + ") at " + std::to_string(int(m.x)) + "," +
                          std::to_string(int(m.y)) + " goes to " +
                          (hit ? hit->name + " (" + hit->className() + ")" : "-"));
        }
        return bad;
    }

    // The cats the stage shows whole: of the pixels a cat draws with nothing else on the stage,
    // the stage shows nearly all as they are (its outline blends with what lies under it);
    // nothing covers it, clips it or dims it.
    std::vector<rt::DisplayObject*> wholeCats() {
        std::vector<rt::DisplayObject*> cats, whole;
        scene_walk::collect(
            scene(), [](rt::DisplayObject& o) { return isCat(o); }, cats);
        for (auto* cat : cats) {
            const rt::Rect b = cat->getBounds(nullptr);
            const int x0 = std::max(0, int(b.x) - 2), y0 = std::max(0, int(b.y) - 2);
            const int x1 = std::min(800, int(b.x + b.width) + 2), y1 = std::min(480, int(b.y + b.height) + 2);
            if (x1 - x0 < 2 || y1 - y0 < 2) continue;
            const rt::BitmapData all = stagePart(x0, y0, x1 - x0, y1 - y0);
            std::vector<rt::DisplayObject*> hidden;
            for (rt::DisplayObject* o = cat; o->parent(); o = o->parent())
                for (auto& ch : o->parent()->children())
                    if (ch.get() != o && ch->visible) {
                        ch->visible = false;
                        hidden.push_back(ch.get());
                    }
            const rt::BitmapData alone = stagePart(x0, y0, x1 - x0, y1 - y0);
            cat->visible = false;
            const rt::BitmapData none = stagePart(x0, y0, x1 - x0, y1 - y0);
            cat->visible = true;
            for (auto* o : hidden) o->visible = true;
            int drawn = 0, same = 0;
            for (size_t i = 0; i < alone.pixels().size(); ++i)
                if (alone.pixels()[i] != none.pixels()[i]) {
                    ++drawn;
                    same += all.pixels()[i] == alone.pixels()[i];
                }
            if (drawn > 50 && same >= 0.8 * drawn) whole.push_back(cat);
        }
        return whole;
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

// Wherever the cat shows whole (left alone, or after a tap on any of the scene's objects), a
// tap on its middle finds it: on every such frame the tap goes to the armed cat, and the first
// time, played again to it, the tap itself wins the level.
TEST_F(SceneTapsTest, AWholeCatIsALiveCat) {
    const auto ids = scene_walk::episodeLevelIds();
    ASSERT_EQ(ids.size(), 166u);
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        std::vector<std::string> toFirst;  // the objects tapped before the cat first showed whole
        bool showed = false, replayed = false;
        std::string firstDead;
        int dead = 0;
        // Plays the scene: left alone for 6 s, then a tap on each object it shows, 6 s each.
        // Played again (`order` given), taps those objects only and, in the 6 s after the
        // last, the first whole cat.
        auto explore = [&](const std::vector<std::string>* order) {
            play({id}, 99);
            if (!scene()) return;
            std::vector<std::weak_ptr<rt::DisplayObject>> objects;
            for (auto* o : tappables())
                if (!order || std::find(order->begin(), order->end(), o->name) != order->end())
                    objects.push_back(o->self());
            std::vector<std::string> tapped;
            for (size_t step = 0; step <= objects.size() && !found(); ++step) {
                if (step > 0) {
                    auto o = objects[step - 1].lock();
                    rt::Point m;
                    if (!o || !o->onStage() || !shown(o.get()) || !middleOf(*o, m)) continue;
                    std::vector<rt::DisplayObject*> cats;
                    scene_walk::collect(
                        o.get(), [](rt::DisplayObject& c) { return isCat(c); }, cats);
                    if (!cats.empty()) continue;
                    tapAt(m.x, m.y);
                    tapped.push_back(o->name);
                }
                const bool last = order && tapped.size() == order->size();
                for (int f = 1; f <= 144 && !found(); ++f) {
                    frames(1);
                    for (auto* cat : wholeCats()) {
                        rt::Point m;
                        middleOf(*cat, m);
                        if (last) {
                            if (const char* dir = std::getenv("SCENE_CAT_SHOTS"))  // pictures to look at
                                stageNow().savePng(std::string(dir) + "/" + id + ".png");
                            tapAt(m.x, m.y);
                            advance(1100);  // some scenes finish the find a while after the tap
                            replayed = true;
                            return;
                        }
                        if (order) continue;
                        const rt::DisplayObject* taker = takerOf(runtime->stage().hitTest(m));
                        if (taker &&
                            (testsupport::Tester::within(taker, cat) || testsupport::Tester::within(cat, taker))) {
                            if (!showed) toFirst = tapped;
                            showed = true;
                            continue;
                        }
                        if (!dead++)
                            firstDead = cat->name + " (" + cat->className() + ") in " + cat->parent()->className() +
                                        (tapped.empty() ? " at rest" : " after a tap on " + tapped.back()) +
                                        ", frame " + std::to_string(f);
                    }
                }
            }
        };
        explore(nullptr);
        EXPECT_EQ(dead, 0) << id << ": the cat shows whole and takes no tap on " << dead << " frames, first "
                           << firstDead;
        if (!showed) continue;
        explore(&toFirst);
        // A scene that hides its cat at random may not show it again in the same steps.
        if (replayed) {
            EXPECT_TRUE(found()) << id << ": a tap on the middle of the whole cat found nothing";
        }
    }
}

}  // namespace
}  // namespace scene_test
