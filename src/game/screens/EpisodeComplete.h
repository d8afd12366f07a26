#pragma once
#include "runtime/ArtContract.h"
#include "runtime/Display.h"

class EpisodeCard;

// The older screen between two episodes: one frame and one episode card per episode. It
// names the episode it opens and starts it on the card's tap. No game flow leads here.
class EpisodeComplete : public rt::MovieClip {
public:
    static constexpr double X = 337;
    static constexpr double Y = 176;
    static constexpr int STOP_FRAME = 15;

    EpisodeComplete();
    ~EpisodeComplete() override;

    // Editor children; `mc` is the card of the frame shown.
    rt::TextField* complete_text = nullptr;
    EpisodeCard* mc = nullptr;

    void handleNextClick();

private:
    void init();
    rt::ArtStandIns standIns_;
};
