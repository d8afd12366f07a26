#include <gtest/gtest.h>

#include "runtime/Runtime.h"
#include "runtime/sample_art.h"
#include "support/RuntimeFixture.h"

namespace {

class TapTest : public SampleStageTest {
protected:
    void SetUp() override {
        SampleStageTest::SetUp();
        panel = root->child<rt::MovieClip>("panel");
        ok = panel->child<rt::SimpleButton>("ok_btn");
    }
    void listen(rt::EventDispatcher* d, const std::string& tag) {
        d->addEventListener(rt::Event::CLICK, nullptr, d, [this, tag](rt::Event& e) {
            auto* t = dynamic_cast<rt::DisplayObject*>(e.target());
            auto* c = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
            seen.push_back(tag + " target=" + (t ? t->name : "?") + " current=" + (c ? c->name : "?"));
        });
    }
    rt::MovieClip* panel = nullptr;
    rt::SimpleButton* ok = nullptr;
    std::vector<std::string> seen;
};

TEST_F(TapTest, TheInnermostTargetThenEachParentUpToTheStage) {
    listen(ok, "btn");
    listen(panel, "panel");
    listen(&rt().stage(), "stage");
    rt().tap(300 + 70 + 30, 200 + 60 + 15);  // on the button's label text
    EXPECT_EQ(seen, (std::vector<std::string>{"btn target=ok_btn current=ok_btn", "panel target=ok_btn current=panel",
                                              "stage target=ok_btn current=stage"}));
    seen.clear();
    rt().tap(310, 210);  // the panel's own art: the panel is the target
    EXPECT_EQ(seen.front(), "panel target=panel current=panel");
    seen.clear();
    rt().tap(10, 10);  // the unnamed background belongs to the root clip
    EXPECT_EQ(seen, (std::vector<std::string>{"stage target=root current=stage"}));
}

// Taps are not cleared from seen between the steps, so back() reads the newest. With the button
// hidden or disabled, the panel beneath it becomes the target.
TEST_F(TapTest, HiddenAndDisabledObjectsLetTheTapThrough) {
    listen(&rt().stage(), "stage");
    ok->visible = false;
    rt().tap(400, 275);
    EXPECT_EQ(seen.back(), "stage target=panel current=stage");
    ok->visible = true;
    ok->mouseEnabled = false;
    rt().tap(400, 275);
    EXPECT_EQ(seen.back(), "stage target=panel current=stage");
    panel->mouseEnabled = false;  // its graphics pass the tap down to the root's background
    rt().tap(310, 210);
    EXPECT_EQ(seen.back(), "stage target=root current=stage");
    panel->mouseEnabled = true;
    // The button is visible and enabled again, yet the panel takes the tap in its own name,
    // because mouseChildren shuts out everything inside it.
    panel->mouseChildren = false;
    ok->mouseEnabled = true;
    rt().tap(400, 275);
    EXPECT_EQ(seen.back(), "stage target=panel current=stage");
}

TEST_F(TapTest, ThePathIsFixedWhenDeliveryStarts) {
    // The button's handler clears the whole scene; the stage still hears the tap with its target.
    ok->addEventListener(rt::Event::CLICK, nullptr, this, [this](rt::Event&) {
        // The stage's listener reads the target's name after this handler has taken the scene
        // apart, so delivery itself must keep the target alive. The fixture's panel and ok
        // pointers must not be used afterwards.
        root->removeChildren();
        rt().stage().removeChild(root.get());
        root.reset();
    });
    listen(&rt().stage(), "stage");
    rt().tap(400, 275);
    EXPECT_EQ(seen, (std::vector<std::string>{"stage target=ok_btn current=stage"}));
    EXPECT_EQ(rt().stage().numChildren(), 0);
}

TEST_F(TapTest, StageNoticesReachWholeSubtrees) {
    int added = 0, removed = 0;
    auto holder = std::make_shared<rt::Sprite>();
    auto inner = rt::make<rt::MovieClip>("T_Clip");
    // Two levels below the holder, so a notice sent only to the added object or its direct
    // children would not be counted.
    auto* deep = inner->child("a");
    deep->addEventListener(rt::Event::ADDED_TO_STAGE, nullptr, &added, [&](rt::Event&) { ++added; });
    deep->addEventListener(rt::Event::REMOVED_FROM_STAGE, nullptr, &removed, [&](rt::Event&) { ++removed; });
    holder->addChild(inner);  // made off the stage: no notice yet
    EXPECT_EQ(added, 0);
    rt().stage().addChild(holder);
    EXPECT_EQ(added, 1);
    rt().stage().removeChild(holder.get());
    EXPECT_EQ(removed, 1);
}

TEST_F(TapTest, BackKeyDefaultExitsUnlessCancelled) {
    int tag = 0;
    // The address of tag identifies the listener: the removal below must pass the same one.
    rt().app().addEventListener(rt::Event::KEY_DOWN, nullptr, &tag, [](rt::Event& e) { e.preventDefault(); });
    rt().back();
    EXPECT_FALSE(rt().app().exitRequested());
    rt().app().removeEventListener(rt::Event::KEY_DOWN, nullptr, &tag);
    rt().back();
    EXPECT_TRUE(rt().app().exitRequested());
}

TEST_F(TapTest, DragKeepsTheFingerOffsetWithinItsRectangle) {
    std::string tag;
    panel->addEventListener(rt::Event::MOUSE_DOWN, nullptr, &tag, [this](rt::Event&) {
        // Width 0 and height 100 allow x = 300 only and y from 200 to 300. The finger goes down 10
        // below the panel's y of 200, so a move to 250 gives 240, and one to 900 gives 890, cut to
        // 300.
        panel->startDrag(false, rt::Rect{300, 200, 0, 100});
    });
    rt().stage().pointerDown(310, 210);
    rt().stage().pointerMove(500, 250);
    EXPECT_EQ(panel->x, 300);  // width 0: x stays
    EXPECT_EQ(panel->y, 240);
    rt().stage().pointerMove(500, 900);
    EXPECT_EQ(panel->y, 300);  // clamped
    panel->stopDrag();
    // A drag still running would put y at 210 - 10 = 200, so 300 shows that it has ended.
    rt().stage().pointerMove(500, 210);
    EXPECT_EQ(panel->y, 300);
}

}  // namespace
