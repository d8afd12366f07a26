#include "clips/choice/ChoiceClips.h"

#include "runtime/ArtContract.h"

ChoiceFailureClip::ChoiceFailureClip(const std::string& symbol, int lastFrame) : SceneClip(symbol) {
    addFrameScript(lastFrame, [this] { atLastFrame(); });
}

void ChoiceFailureClip::atLastFrame() {
    stop();
    // The old timer may still be running if the clip was replayed within the 500 ms. Without its
    // listener it can no longer report, so only the new timer leads to a "reset".
    if (myTimer) myTimer->removeEventListener(rt::Event::TIMER_COMPLETE, this, &ChoiceFailureClip::handleTimer);
    // A repeat count of 1 makes the timer complete after its first 500 ms.
    myTimer = std::make_shared<rt::Timer>(RESET_DELAY_MS, 1);
    myTimer->addEventListener(rt::Event::TIMER_COMPLETE, this, &ChoiceFailureClip::handleTimer);
    myTimer->start();
}

void ChoiceFailureClip::handleTimer(rt::Event&) { report("reset"); }

ChoiceCatButtonClip::ChoiceCatButtonClip(const std::string& symbol, int lastFrame, bool touchInputFirst)
    : SceneClip(symbol), debug_(symbol, true) {
    addFrameScript(1, [this, touchInputFirst] {
        if (touchInputFirst) touchInput();
        arm(CAT_BTN, this, &ChoiceCatButtonClip::handleCat);
    });
    addFrameScript(lastFrame, [this] { stop(); });
}

void ChoiceCatButtonClip::handleCat(rt::MouseEvent&) {
    debug_.show("cat clicked");
    report("catClicked");
}

// The wrong box of CatPuzzle06: at its frame 100 it shows its parent's frame 1 and stops it.
// It reports nothing; the box button outlives the box's frames, so the box works again.
class choice_WrongBox06 final : public SceneClip {
public:
    choice_WrongBox06() : SceneClip(CHOICE_WRONG_BOX_CLIP) {
        addFrameScript(CHOICE_WRONG_BOX_FRAME, [this] {
            stop();
            // The cast gives null when there is no parent or it is not a movie clip; then this
            // clip just stops.
            if (auto* box = dynamic_cast<rt::MovieClip*>(parent())) box->gotoAndStop(1);
        });
    }
};
RT_REGISTER_CLASS_ART(choice_WrongBox06, rt::ArtContract<choice_WrongBox06>({}, CHOICE_WRONG_BOX_FRAME));

const std::vector<ChoiceClipInfo>& choiceFailureClips() {
    // Built on the first call, because the registrations below already read the table during
    // static initialisation.
    static const std::vector<ChoiceClipInfo> clips = {
        {"choice_Fail04", "CatPuzzle04", 26}, {"choice_Fail05", "CatPuzzle05", 32},
        {"choice_Fail07", "CatPuzzle07", 34}, {"choice_Fail08", "CatPuzzle08", 30},
        {"choice_Fail09", "CatPuzzle09", 18}, {"choice_Fail10", "CatPuzzle10", 119},
        {"choice_Fail11", "CatPuzzle11", 68},
    };
    return clips;
}

const std::vector<ChoiceClipInfo>& choiceCatButtonClips() {
    static const std::vector<ChoiceClipInfo> clips = {
        {"choice_CatClip03", "CatPuzzle03", 58},
        {"choice_CatClip04", "CatPuzzle04", 51},
    };
    return clips;
}

namespace {

int lastFrameOf(const std::vector<ChoiceClipInfo>& clips, const char* symbol) {
    for (const ChoiceClipInfo& c : clips)
        if (std::string(c.symbol) == symbol) return c.lastFrame;
    return 1;
}

}  // namespace

// One class per failure clip; its last frame comes from the table above.
#define CHOICE_FAILURE_CLIP(Name)                                                      \
    class Name final : public ChoiceFailureClip {                                      \
    public:                                                                            \
        Name() : ChoiceFailureClip(#Name, lastFrameOf(choiceFailureClips(), #Name)) {} \
    };                                                                                 \
    RT_REGISTER_CLASS_ART(Name, ::rt::ArtContract<Name>({}, lastFrameOf(choiceFailureClips(), #Name)))

CHOICE_FAILURE_CLIP(choice_Fail04);
CHOICE_FAILURE_CLIP(choice_Fail05);
CHOICE_FAILURE_CLIP(choice_Fail07);
CHOICE_FAILURE_CLIP(choice_Fail08);
CHOICE_FAILURE_CLIP(choice_Fail09);
CHOICE_FAILURE_CLIP(choice_Fail10);
CHOICE_FAILURE_CLIP(choice_Fail11);

// The cat-button clips; the member of CatPuzzle04 also switches input to touch points.
#define CHOICE_CAT_CLIP(Name, TouchFirst)                                                              \
    class Name final : public ChoiceCatButtonClip {                                                    \
    public:                                                                                            \
        Name() : ChoiceCatButtonClip(#Name, lastFrameOf(choiceCatButtonClips(), #Name), TouchFirst) {} \
    };                                                                                                 \
    RT_REGISTER_CLASS_ART(Name, ::rt::ArtContract<Name>({{ChoiceCatButtonClip::CAT_BTN, 1}},           \
                                                        lastFrameOf(choiceCatButtonClips(), #Name)))

// Registration also names catBtn at frame 1, the frame whose script arms it.
CHOICE_CAT_CLIP(choice_CatClip03, false);
CHOICE_CAT_CLIP(choice_CatClip04, true);
