/*
 * Gives the grid's figures their frame scripts, which halt each clip on its resting frames and
 * pick up the named child once its frame is reached. The scene moves the figures by frame or
 * label; apart from the basket's empty run, they wait where they are sent.
 */
#include "levels/grid/GridFigures.h"

#include "runtime/Registry.h"

namespace {
void stopOnFrames(rt::MovieClip& clip, int last) {
    // The script refers to the clip itself, so it must not be run after the clip is gone.
    for (int f = 1; f <= last; ++f) clip.addFrameScript(f, [&clip] { clip.stop(); });
}
}  // namespace

Basket::Basket(bool showHideKitty) : rt::MovieClip("Basket"), showHideKitty(showHideKitty) {
    addFrameScript(1, [this] {
        stop();
        cat = nullptr;
    });
    addFrameScript(2, [this] { play(); });
    addFrameScript(LAST_EMPTY_FRAME, [this] { gotoAndStop(1); });
    addFrameScript(29, [this] {
        stop();
        // The child is fetched on frame 29, where the art shows it; frame 1 drops the pointer
        // again, but catFound stays set.
        cat = getChildByName("cat");
        catFound = true;
    });
}
RT_REGISTER_CLASS(Basket, {.minFrames = 29, .labels = {"nothing", "kitty"}, .children = {{"cat", 29}}});

CatBreaking::CatBreaking(bool breakKitty) : rt::MovieClip("CatBreaking"), breakKitty(breakKitty) {
    stopOnFrames(*this, 2);
    addFrameScript(3, [this] {
        stop();
        realKitty = child<rt::MovieClip>("realKitty");
    });
}
RT_REGISTER_CLASS(CatBreaking, {.minFrames = 3, .labels = {}, .children = {{"realKitty", 3}}});

Fengshui::Fengshui(bool breakKitty) : rt::MovieClip("Fengshui"), breakKitty(breakKitty) { stopOnFrames(*this, 3); }
RT_REGISTER_CLASS(Fengshui, {.minFrames = 3});

Pyramid::Pyramid(bool breakKitty) : rt::MovieClip("Pyramid"), breakKitty(breakKitty) {
    stopOnFrames(*this, 2);
    addFrameScript(3, [this] {
        stop();
        pyramid = child<rt::MovieClip>("pyramid");
        if (pyramid) pyramid->addEventListener("cat_found", this, &Pyramid::catFounds);
    });
}

void Pyramid::catFounds(rt::Event&) { dispatchEvent(std::string(CAT_CLICKED)); }
RT_REGISTER_CLASS(Pyramid, {.minFrames = 3, .labels = {}, .children = {{"pyramid", 3}}});
