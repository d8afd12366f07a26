#include "clips/shelf/ShelfClips.h"

#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "screens/HomeScreen.h"
#include "utils/random/RandomNumber.h"

// ---- shelf ---------------------------------------------------------------------------

ToysHolder_752::ToysHolder_752() : rt::MovieClip("ToysHolder_752") {}

// Turns a toy's direct call into an event on the shelf, so a listener can watch the shelf instead
// of the separate toys.
void ToysHolder_752::animationComplete() { dispatchEvent(TOY_ANIMATION_COMPLETE); }

// ---- toys ----------------------------------------------------------------------------

HomeToyClip::HomeToyClip(const std::string& symbol, int lastFrame) : rt::MovieClip(symbol), lastFrame_(lastFrame) {
    // Each frame from NEUTRAL to COLLECTED is a resting state, which the toy leaves only when
    // something moves it.
    for (int f = NEUTRAL; f <= COLLECTED; ++f) addFrameScript(f, [this] { stop(); });
    addFrameScript(lastFrame_, [this] {
        // The shelf's listeners run before the toy's own last step; keep holds the toy so that
        // gotoAndStop() still has a live object if one of them removes it.
        auto keep = self();
        if (auto* shelf = dynamic_cast<ToysHolder_752*>(parent())) shelf->animationComplete();
        gotoAndStop(COLLECTED);
    });
}

// ---- key animations --------------------------------------------------------------------

HomeKeyClip::HomeKeyClip(const std::string& symbol, int lastFrame) : rt::MovieClip(symbol) {
    addFrameScript(lastFrame, [this] {
        // Moving the toy to its next frame may take this key clip off it, so the clip is held and
        // stopped first.
        auto keep = self();
        stop();
        if (auto* toy = dynamic_cast<rt::MovieClip*>(parent())) toy->nextFrame();
    });
}

// ---- gift box --------------------------------------------------------------------------

Box_collectAnim_Belt01_921::Box_collectAnim_Belt01_921() : rt::MovieClip("Box_collectAnim_Belt01_921") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(WAITING, [this] { stop(); });
    addFrameScript(OPENED, [this] { onOpened(); });
}

// Expects the box two levels below the home screen, inside a holder. The holder is tested before
// its parent is asked for, and without a HomeScreen there the box just stops.
void Box_collectAnim_Belt01_921::onOpened() {
    auto keep = self();
    auto* holder = parent();
    if (auto* home = holder ? dynamic_cast<HomeScreen*>(holder->parent()) : nullptr)
        home->handleGiftOpenAnimationComplete(this);
    // Comes after the handler, so the box rests on this frame even if the handler set it playing.
    stop();
}

// ---- missing-toy popup -----------------------------------------------------------------

namespace {
using LockedPopup = HomeScreenToyLockedPopup_926;
const rt::ArtContract<LockedPopup> kLockedPopupArt({{"title_txt", &LockedPopup::title_txt},
                                                    {"lock_text", &LockedPopup::lock_text},
                                                    {"yes_btn", &LockedPopup::yes_btn}},
                                                   1);
}  // namespace

HomeScreenToyLockedPopup_926::HomeScreenToyLockedPopup_926() : rt::MovieClip("HomeScreenToyLockedPopup_926") {
    // Must run before the frame 1 script, which uses title_txt without a null test.
    standIns_ = kLockedPopupArt.bind(*this);
    addFrameScript(1, [this] { title_txt->setText(Localise::getText("34")); });
}

// ---- random pose cat -------------------------------------------------------------------

CatDanceClips_2882::CatDanceClips_2882() : rt::MovieClip("CatDanceClips_2882") {
    addFrameScript(1, [this] {
        stop();
        if (totalFrames() < 2) return;  // one pose: it stays
        // The draw starts at 2 because frame 1 holds this script: five frames give the bounds 2
        // and 5, two frames give 2 and 2.
        randomNumber = RandomNumber::randomNumWithin(2, totalFrames());
        gotoAndStop(randomNumber);
    });
}

RT_REGISTER_CLASS(ToysHolder_752);
RT_REGISTER_CLASS_ART(Belt_887, rt::ArtContract<Belt_887>({}, Belt_887::LAST_FRAME));
RT_REGISTER_CLASS_ART(Bowl_862, rt::ArtContract<Bowl_862>({}, Bowl_862::LAST_FRAME));
RT_REGISTER_CLASS_ART(Dice_875, rt::ArtContract<Dice_875>({}, Dice_875::LAST_FRAME));
RT_REGISTER_CLASS_ART(Toy_crib_824, rt::ArtContract<Toy_crib_824>({}, Toy_crib_824::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol13_811, rt::ArtContract<Symbol13_811>({}, Symbol13_811::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol14_788, rt::ArtContract<Symbol14_788>({}, Symbol14_788::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol15_768, rt::ArtContract<Symbol15_768>({}, Symbol15_768::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol17_753, rt::ArtContract<Symbol17_753>({}, Symbol17_753::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol18_799, rt::ArtContract<Symbol18_799>({}, Symbol18_799::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol19copy_778, rt::ArtContract<Symbol19copy_778>({}, Symbol19copy_778::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol8_829, rt::ArtContract<Symbol8_829>({}, Symbol8_829::LAST_FRAME));
RT_REGISTER_CLASS_ART(Symbol9_834, rt::ArtContract<Symbol9_834>({}, Symbol9_834::LAST_FRAME));
RT_REGISTER_CLASS_ART(Toy01HomeAnikey_836, rt::ArtContract<Toy01HomeAnikey_836>({}, Toy01HomeAnikey_836::LAST_FRAME));
RT_REGISTER_CLASS_ART(Toy02HomeAnikey_865, rt::ArtContract<Toy02HomeAnikey_865>({}, Toy02HomeAnikey_865::LAST_FRAME));
RT_REGISTER_CLASS_ART(Box_collectAnim_Belt01_921,
                      rt::ArtContract<Box_collectAnim_Belt01_921>({}, Box_collectAnim_Belt01_921::OPENED));
RT_REGISTER_CLASS_ART(HomeScreenToyLockedPopup_926, kLockedPopupArt);
RT_REGISTER_CLASS_ART(CatDanceClips_2882, rt::ArtContract<CatDanceClips_2882>({}, 2));
