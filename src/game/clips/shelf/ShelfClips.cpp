/*
 * Drives the home screen's toys, gift box, missing-toy popup and random cat pose by frame scripts.
 * A key clip that ends moves the toy holding it one frame on; a toy that reaches its last frame
 * tells the shelf, which dispatches a single event, and then returns to its collected frame. These
 * steps find their target through parent(), so they depend on the nesting of the art: under a
 * parent of another type the notice is skipped.
 */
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
// The last frame doubles as the least length of the art, because a script on a frame the art lacks
// would not run and its end step would be lost.
RT_REGISTER_CLASS(Belt_887, {.minFrames = Belt_887::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Bowl_862, {.minFrames = Bowl_862::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Dice_875, {.minFrames = Dice_875::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Toy_crib_824, {.minFrames = Toy_crib_824::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol13_811, {.minFrames = Symbol13_811::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol14_788, {.minFrames = Symbol14_788::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol15_768, {.minFrames = Symbol15_768::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol17_753, {.minFrames = Symbol17_753::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol18_799, {.minFrames = Symbol18_799::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol19copy_778, {.minFrames = Symbol19copy_778::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol8_829, {.minFrames = Symbol8_829::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Symbol9_834, {.minFrames = Symbol9_834::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Toy01HomeAnikey_836, {.minFrames = Toy01HomeAnikey_836::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Toy02HomeAnikey_865, {.minFrames = Toy02HomeAnikey_865::LAST_FRAME, .labels = {}, .children = {}});
RT_REGISTER_CLASS(Box_collectAnim_Belt01_921, {.minFrames = Box_collectAnim_Belt01_921::OPENED, .labels = {}, .children = {}});
RT_REGISTER_CLASS_ART(HomeScreenToyLockedPopup_926, kLockedPopupArt);
RT_REGISTER_CLASS(CatDanceClips_2882, {.minFrames = 2, .labels = {}, .children = {}});
