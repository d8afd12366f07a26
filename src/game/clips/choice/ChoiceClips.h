#pragma once
#include <memory>
#include <string>
#include <vector>

#include "clips/trigger/SceneClip.h"
#include "runtime/Scheduler.h"
#include "utils/debug/Debug.h"

// The clips of the choice puzzles. They report to their puzzle only by plain events
// dispatched on themselves: "reset" (failure clips) and "catClicked" (cat-button clips).

// Plays the failure once; on its last frame it stops and, 500 ms later, reports "reset".
// Each arrival at the last frame starts one fresh timer, so one "reset" per pass.
class ChoiceFailureClip : public SceneClip {
public:
    static constexpr std::int64_t RESET_DELAY_MS = 500;

    ChoiceFailureClip(const std::string& symbol, int lastFrame);

    std::shared_ptr<rt::Timer> myTimer;
    void handleTimer(rt::Event& e);

private:
    void atLastFrame();
};

// Holds the cat button catBtn, armed from frame 1 and never disarmed: every tap reports
// "catClicked". The clip plays once and stops on its last frame.
class ChoiceCatButtonClip : public SceneClip {
public:
    static constexpr const char* CAT_BTN = "catBtn";

    ChoiceCatButtonClip(const std::string& symbol, int lastFrame, bool touchInputFirst);

    void handleCat(rt::MouseEvent& e);

private:
    Debug debug_;
};

// The symbols of the clips, with the last scripted frame of each.
struct ChoiceClipInfo {
    const char* symbol;
    const char* puzzle;  // the puzzle that holds it
    int lastFrame;
};
// Failure clips (the movFrame2 of the true/false puzzles).
const std::vector<ChoiceClipInfo>& choiceFailureClips();
// Cat-button clips (movie2 of CatPuzzle03, movFrame3 of CatPuzzle04).
const std::vector<ChoiceClipInfo>& choiceCatButtonClips();
// The wrong-box clip of CatPuzzle06 (boxFrame2): at this frame it closes its box.
constexpr const char* CHOICE_WRONG_BOX_CLIP = "choice_WrongBox06";
constexpr int CHOICE_WRONG_BOX_FRAME = 100;
