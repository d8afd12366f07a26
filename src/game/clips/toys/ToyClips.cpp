#include "clips/toys/ToyClips.h"

#include <memory>

#include "comms/GameSingleton.h"
#include "runtime/ArtContract.h"
#include "runtime/Registry.h"

CollectibleToyClip::CollectibleToyClip(const std::string& symbol, int episodeNumber, int endFrame)
    : rt::MovieClip(symbol), _debug(symbol, true), episode_(episodeNumber) {
    addFrameScript(1, [this] {
        stop();
        checkToy();
    });
    if (endFrame > 0) addFrameScript(endFrame, [this] { stop(); });
}

void CollectibleToyClip::checkToy() {
    // No toy for this episode gives an empty optional, which also differs from "locked", so such a
    // clip stays unarmed just like one already found.
    toyCollected = GameSingleton::getInstance()->checkIfToyCollectedForEP(episode_);
    _debug.show("checking for if Toy collected " + toyCollected.value_or("null"));
    if (toyCollected != "locked") return;
    _debug.show("adding event listener for toy");
    if (auto* button = rt::lookupChild(*this, "toy_button"))
        button->addEventListener(rt::Event::CLICK, this, &CollectibleToyClip::playAnim);
}

bool CollectibleToyClip::armed() const {
    auto* button = rt::lookupChild(*this, "toy_button");
    // Looks for exactly the listener that checkToy adds, so both places must name the same member
    // pointer.
    return button && button->hasListener(rt::Event::CLICK, this, &CollectibleToyClip::playAnim);
}

void CollectibleToyClip::playAnim(rt::MouseEvent&) {
    dispatchEvent(TOY_FOUND);
    play();
}

Backyard4_10_1048::Backyard4_10_1048() : CollectibleToyClip("Backyard4_10_1048", 4, 0) {}

// The base registers its own playAnim, but the call is virtual and lands here. The find is
// reported even if the chair is not there to play.
void Backyard4_10_1048::playAnim(rt::MouseEvent&) {
    dispatchEvent(TOY_FOUND);
    if (auto* chair = rt::lookupChild<rt::MovieClip>(*this, "toy_chair")) chair->play();
}

Backyard4_6_1051::Backyard4_6_1051() : rt::MovieClip("Backyard4_6_1051") {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(END_FRAME, [this] {
        stop();
        dispatchEvent(CollectibleToyClip::TOY_FOUND);
    });
}

// The first tap runs from frame 1 to the stop on 2, the second to the stop on 3, and the third
// enters 4, which reports and plays on to the base's stop on 79.
SlideMumbai2_60_2566::SlideMumbai2_60_2566() : CollectibleToyClip("SlideMumbai2_60_2566", 15, 79) {
    addFrameScript(2, [this] { stop(); });
    addFrameScript(3, [this] { stop(); });
    addFrameScript(4, [this] {
        dispatchEvent(TOY_FOUND);
        play();
    });
    addFrameScript(5, [this] { play(); });
}

// Does not report, since the first two taps only step the clip on; frame 4 does it.
void SlideMumbai2_60_2566::playAnim(rt::MouseEvent&) {
    _debug.show("play animation");
    play();
}

namespace {
// Read by the frame-1 script; SlideMumbai2's button serves its taps on frames 1 to 3.
const rt::ArtContract<CollectibleToyClip> kBeltArt{{"toy_button", 1}, {"toy_chair", 1, rt::ArtKind::CLIP}};
const rt::ArtContract<CollectibleToyClip> kOctopusArt({{"toy_button", 1}, {"toy_button", 3}}, 79);

// The standard toys, each registered under its symbol: episode number and end frame.
struct ToyRow {
    const char* symbol;
    int episode;
    int endFrame;
};
const ToyRow kToys[] = {
    {"Bedroom_drawer_withToy_1127", 3, 91}, {"BedroomMumbai2_11_1172", 5, 55}, {"canteen1_12_1204", 6, 60},
    {"Chinese1_5_77_1481", 7, 60},          {"KeyflowerPot_2471", 8, 68},      {"ShoeShop3_17_2532", 9, 75},
    {"RestaurentKitchen2_15_2434", 10, 80}, {"dhobiGhat1_86_1502", 11, 108},   {"DogNBed3_69_1563", 12, 57},
    {"YardMumbai3_84_2786", 13, 65},        {"market_MC_15_2351", 14, 77},     {"BedMumbai4_71_1119", 16, 95},
};
const bool kToysRegistered [[maybe_unused]] = [] {
    for (const ToyRow& t : kToys)
        rt::ClassRegistry::get().add(
            t.symbol,
            [t] {
                return std::static_pointer_cast<rt::DisplayObject>(
                    std::make_shared<CollectibleToyClip>(t.symbol, t.episode, t.endFrame));
            },
            rt::ArtContract<CollectibleToyClip>({{"toy_button", 1}}, t.endFrame).needs());
    return true;
}();
}  // namespace

RT_REGISTER_CLASS_ART(Backyard4_10_1048, kBeltArt);
RT_REGISTER_CLASS_ART(Backyard4_6_1051, rt::ArtContract<Backyard4_6_1051>({}, Backyard4_6_1051::END_FRAME));
RT_REGISTER_CLASS_ART(SlideMumbai2_60_2566, kOctopusArt);
