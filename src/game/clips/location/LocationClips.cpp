#include "clips/location/LocationClips.h"

#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"

namespace {

// Sets the stage to point touches before a tap is awaited. The exists() test comes first so that
// get() is not called without a runtime.
void touchInput() {
    if (rt::Runtime::exists()) rt::Runtime::get().stage().inputMode = "touchPoint";
}

}  // namespace

// A positive endFrame is used as it stands; zero or less falls back to the symbol's own length, so
// 0 on a 24-frame symbol gives 24. totalFrames() can be asked here because the base is built
// before end_.
EndReportClip::EndReportClip(const std::string& symbol, int endFrame, std::string report)
    : rt::MovieClip(symbol), end_(endFrame > 0 ? endFrame : totalFrames()), report_(std::move(report)) {
    addFrameScript(end_, [this] {
        // The report goes out last: the clip is already at rest when listeners hear it, and this
        // script does not touch the clip after they have run.
        stop();
        dispatchEvent(report_);
    });
}

LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144::LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144()
    : rt::MovieClip("LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144") {
    // The listener goes on the clip itself and only at the wait frame, so a tap during frames 1 to
    // 17 does not open the wardrobe early.
    addFrameScript(WAIT_FRAME, [this] {
        touchInput();
        stop();
        addEventListener(rt::Event::CLICK, this, &LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144::clothesHandler);
    });
    addFrameScript(END_FRAME, [this] { stop(); });
}

// Plays on from frame 18 and takes the listener off, so one wait accepts one tap. If it stayed, a
// later tap would call play() again and move the clip off its rest at frame 76.
void LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144::clothesHandler(rt::MouseEvent&) {
    play();
    removeEventListener(rt::Event::CLICK, this, &LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144::clothesHandler);
}

Market_crowPickingfish_2326::Market_crowPickingfish_2326() : rt::MovieClip("Market_crowPickingfish_2326") {
    // This handler is armed on frame 1 alone, and its jump goes to frame 2, so the restarted
    // approach does not arm it again.
    addFrameScript(1, [this] {
        touchInput();
        armCrow(&Market_crowPickingfish_2326::handleCrowFirstClick);
    });
    addFrameScript(REST_FRAME, [this] {
        touchInput();
        stop();
        armCrow(&Market_crowPickingfish_2326::handleCrowClick);
    });
    addFrameScript(END_FRAME, [this] { stop(); });
}

// Looks the button up at the moment of the call, so it belongs in the script of a frame that shows
// crowBtn. If the child is not there, no listener is added and playback is unaffected.
void Market_crowPickingfish_2326::armCrow(void (Market_crowPickingfish_2326::*handler)(rt::MouseEvent&)) {
    if (auto* crow = rt::lookupChild(*this, "crowBtn")) crow->addEventListener(rt::Event::CLICK, this, handler);
}

void Market_crowPickingfish_2326::handleCrowFirstClick(rt::MouseEvent& e) {
    // Takes the listener off the object that received it, rather than looking the name up again,
    // because another frame may hold a different crowBtn. The jump below happens even if the cast
    // gives null.
    if (auto* crow = dynamic_cast<rt::EventDispatcher*>(e.currentTarget()))
        crow->removeEventListener(rt::Event::CLICK, this, &Market_crowPickingfish_2326::handleCrowFirstClick);
    gotoAndPlay(2);
}

void Market_crowPickingfish_2326::handleCrowClick(rt::MouseEvent& e) {
    if (auto* crow = dynamic_cast<rt::EventDispatcher*>(e.currentTarget()))
        crow->removeEventListener(rt::Event::CLICK, this, &Market_crowPickingfish_2326::handleCrowClick);
    // Leaves the rest at 72 by label, so the art may move the flight's first frame freely as long
    // as the label moves with it.
    gotoAndPlay("crowFly");
}

Market_fishFall_2286::Market_fishFall_2286()
    : rt::MovieClip("Market_fishFall_2286"), _debug("Market_fishFall_2286", true) {
    addFrameScript(1, [this] {
        if (auto* cat = rt::lookupChild(*this, "catBtn"))
            cat->addEventListener(rt::Event::CLICK, this, &Market_fishFall_2286::handleCatClick);
    });
    addFrameScript(END_FRAME, [this] { stop(); });
}

void Market_fishFall_2286::handleCatClick(rt::MouseEvent&) {
    _debug.show("Cat Found");
    dispatchEvent("catFound");
}

// ---- registration -----------------------------------------------------------------------

// A reporting clip whose end frame its class fixes; the art must give the frames, and the
// cat button where the clip shows a cat.
#define END_REPORT_CLIP(Name, Base, End, ...) \
    class Name final : public Base {          \
    public:                                   \
        Name() : Base(#Name, End) {}          \
    };                                        \
    RT_REGISTER_CLASS_ART(Name, ::rt::ArtContract<Name>({__VA_ARGS__}, End))
#define EMPTY_ANIMATION(Name, End) END_REPORT_CLIP(Name, EmptyAnimationClip, End)
#define RESET_CAT_CLIP(Name, End) END_REPORT_CLIP(Name, ResetCatClip, End, {"catBtn", 1})

// The first argument is class name, symbol and registry key in one, so renaming a line means
// renaming the art's symbol. The number is where the clip stops and reports, even if the symbol
// has further frames.
EMPTY_ANIMATION(BED_CLOCK_WITHOUT_CAT_1057, 60);
EMPTY_ANIMATION(BED_LEVEL_DESK_WITHOUT_CAT_1086, 70);
EMPTY_ANIMATION(BED_LEVEL_DOOR_WITHOUT_CAT_1090, 40);
EMPTY_ANIMATION(BED_LEVEL_PANTS_WITHOUT_CAT_1101, 50);
EMPTY_ANIMATION(BED_LEVEL_TOY_WITHOUTCAT_1106, 45);
EMPTY_ANIMATION(Backyard_BIRD_FLYAWAY_BIRDHOUSE_21, 41);
EMPTY_ANIMATION(Backyard_GATE_ON_43, 35);
EMPTY_ANIMATION(Backyard_WINDOW_ON_52, 44);
EMPTY_ANIMATION(Bedroom_CUBOARD_WITHOUT_CAT_60, 34);
EMPTY_ANIMATION(Bedroom_DOOR_WITHOUT_CAT_79, 43);
EMPTY_ANIMATION(Bedroom_DRAWER_2_WITHOUT_CAT_91, 20);
EMPTY_ANIMATION(CHINESE_CAT_STATUE_CALLING_NO_CAT_943, 26);
EMPTY_ANIMATION(CHINESE_GARDEN_BONZAI_WITHOUT_CAT_171, 28);
EMPTY_ANIMATION(GARDEN_CAT_FOOD_TABLE_WITHOUT_CAT_931, 59);
EMPTY_ANIMATION(Ghat_animation_p_999, 71);
// The ghat bucket also holds a cat button, so it can show the cat on frame 3 of its object,
// where it rests at 60 with its report unheard.
END_REPORT_CLIP(Ghat_backetANi2_957, EmptyAnimationClip, 60, {"catBtn", 1}, {"catBtn", 60});
EMPTY_ANIMATION(Ghat_dhobiActionNormal_987, 49);
EMPTY_ANIMATION(LEVEL_BEDROOM_01_CURTAIN_WITHOUT_CAT_1140, 68);
EMPTY_ANIMATION(LEVEL_BEDROOM_01_SLIPPERS_WITHOUT_CAT_1156, 48);
EMPTY_ANIMATION(LEVEL_SLIDE_PENDULAM_STRING_WITHOUT_CAT_1570, 32);
EMPTY_ANIMATION(Market_crow_normalaniClick_2325, 15);
EMPTY_ANIMATION(PAINTING_WITHOUT_CAT_2669, 13);
EMPTY_ANIMATION(Restaurent_COVER_ON_WITHOUT_CAT_2418, 36);
EMPTY_ANIMATION(Restaurent_WHEEL_0N_2430, 23);
EMPTY_ANIMATION(Restaurent_tapcopy_2410, 9);
EMPTY_ANIMATION(Road_BOX__copy2_2376, 16);
EMPTY_ANIMATION(Road_new_level_assets_new_Symbol3copy_2366, 65);
EMPTY_ANIMATION(Shoe_GUMBOOTS_2_WITHOUT_CAT_2520, 30);
EMPTY_ANIMATION(Shoe_SHOEBOX_2_WITHOUT_CAT_2512, 33);
EMPTY_ANIMATION(Shoe_SIZEBOX__WITHOUT_CAT_2527, 51);
EMPTY_ANIMATION(VASE_WITHOUT_CAT_2654, 38);
EMPTY_ANIMATION(YARD_BIRD_WITHOUT_CAT_2728, 97);
EMPTY_ANIMATION(YARD_SEVER_WITHOUT_CAT_2768, 84);
EMPTY_ANIMATION(canteen_PIGEON_FLY_BELL_SET_122, 39);
EMPTY_ANIMATION(canteen_SIDE_DOOR_ON_139, 25);

// The with-cat clips that hide the cat again at their end frame.
RESET_CAT_CLIP(LEVEL_SLIDE_PENDULAM_STRING_WITH_CAT_1571, 70);
RESET_CAT_CLIP(SLIDE_LEVEL_CAR_WITH_CAT_2544, 100);
RESET_CAT_CLIP(YARD_BIRD_WITH_CAT_2731, 99);
RESET_CAT_CLIP(YARD_DRAIN_COVER_WITH_CAT_2755, 48);

namespace {
using Wardrobe = LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144;
using Crow = Market_crowPickingfish_2326;
using FishFall = Market_fishFall_2286;
// The cat button is read by the holding object as its iObj/catBtn; the clothes are the
// wardrobe's tap target, which the clip's own listener hears.
const rt::ArtContract<Wardrobe> kWardrobeArt(
    {{"catBtn", 1}, {"catBtn", Wardrobe::END_FRAME}, {"clothBtn", Wardrobe::WAIT_FRAME}}, Wardrobe::END_FRAME);
const rt::ArtContract<Crow> kCrowArt({{"catBtn", 1}, {"crowBtn", 1}, {"crowBtn", Crow::REST_FRAME}}, Crow::END_FRAME,
                                     {"crowFly"});
const rt::ArtContract<FishFall> kFishFallArt({{"catBtn", 1}, {"catBtn", FishFall::END_FRAME}}, FishFall::END_FRAME);
}  // namespace

RT_REGISTER_CLASS_ART(LEVEL_BEDROOM_01_WARDROBE_WITH_CAT_SET_2_1144, kWardrobeArt);
RT_REGISTER_CLASS_ART(Market_crowPickingfish_2326, kCrowArt);
RT_REGISTER_CLASS_ART(Market_fishFall_2286, kFishFallArt);
