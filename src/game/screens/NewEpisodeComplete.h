#pragma once
#include <optional>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "utils/debug/Debug.h"

class toy_not_found_236;

// The screen between two episodes, shown inside GameScreen in place of a level: it opens
// the next episode, plays its timeline (controls from frame 139, stop at 263), tells whether
// the episode's toy was missed and offers one continue button, which first has a rewarded
// video shown when one is available (placement "Episode_End", no reward). After the episode
// with index 2 it has the rate dialog shown.
class NewEpisodeComplete : public rt::MovieClip {
public:
    static constexpr int CONTROLS_FRAME = 139;
    static constexpr int LAST_FRAME = 263;
    static constexpr int NEXT_EPISODE_DELAY_MS = 100;
    static constexpr int RATING_EPISODE = 2;

    NewEpisodeComplete();
    ~NewEpisodeComplete() override;

    // Editor children.
    rt::DisplayObject* ad_btn = nullptr;  // the continue button
    rt::TextField* ad_txt = nullptr;      // its label
    toy_not_found_236* toy_not_found = nullptr;

    // The toy's status as read on frame 139 (none: the episode has no toy).
    std::optional<std::string> toyCollected;

    // The tap on ad_btn; only the first one counts.
    void handleAdClick(rt::MouseEvent& e);
    bool continued() const { return continued_; }

private:
    void onControlsFrame();
    void onLastFrame();

    bool continued_ = false;
    Debug debug_{"NewEpisodeComplete", true};
    rt::ArtStandIns standIns_;
};
