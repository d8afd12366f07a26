#include "levels/grid/GridFigures.h"

#include "runtime/ArtContract.h"

namespace {
void stopOnFrames(rt::MovieClip& clip, int last) {
    for (int f = 1; f <= last; ++f) clip.addFrameScript(f, [&clip] { clip.stop(); });
}

// Each figure's clip that shows the cat, on the frame that shows it.
const rt::ArtChild kBasketCat{"cat", 29};
const rt::ArtChild kRealKitty{"realKitty", 3};
const rt::ArtChild kPyramid{"pyramid", 3};
}  // namespace

Basket::Basket(bool showHideKitty) : rt::MovieClip("Basket"), showHideKitty(showHideKitty) {
    addFrameScript(1, [this] {
        stop();
        cat = nullptr;
    });
    addFrameScript(2, [this] { play(); });
    addFrameScript(LAST_EMPTY_FRAME, [this] { gotoAndStop(1); });
    addFrameScript(kBasketCat.frame, [this] {
        stop();
        cat = getChildByName(kBasketCat);
        catFound = true;
    });
}
RT_REGISTER_CLASS_ART(Basket, rt::ArtContract<Basket>({kBasketCat}, 29, {"nothing", "kitty"}));

CatBreaking::CatBreaking(bool breakKitty) : rt::MovieClip("CatBreaking"), breakKitty(breakKitty) {
    stopOnFrames(*this, 2);
    addFrameScript(kRealKitty.frame, [this] {
        stop();
        realKitty = child<rt::MovieClip>(kRealKitty);
    });
}
RT_REGISTER_CLASS_ART(CatBreaking, rt::ArtContract<CatBreaking>({kRealKitty}, 3));

Fengshui::Fengshui(bool breakKitty) : rt::MovieClip("Fengshui"), breakKitty(breakKitty) { stopOnFrames(*this, 3); }
RT_REGISTER_CLASS_ART(Fengshui, rt::ArtContract<Fengshui>({}, 3));

Pyramid::Pyramid(bool breakKitty) : rt::MovieClip("Pyramid"), breakKitty(breakKitty) {
    stopOnFrames(*this, 2);
    addFrameScript(kPyramid.frame, [this] {
        stop();
        pyramid = child<rt::MovieClip>(kPyramid);
        if (pyramid) pyramid->addEventListener("cat_found", this, &Pyramid::catFounds);
    });
}

void Pyramid::catFounds(rt::Event&) { dispatchEvent(std::string(CAT_CLICKED)); }
RT_REGISTER_CLASS_ART(Pyramid, rt::ArtContract<Pyramid>({kPyramid}, 3));
