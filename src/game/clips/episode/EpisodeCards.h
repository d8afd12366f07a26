#pragma once
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"

// An episode card of the older episode-complete screen: an intro from frame 1 that stops on
// its last frame, where `btn2` is armed; the tap reports "handleClick" on the card.
class EpisodeCard : public rt::MovieClip {
public:
    static constexpr const char* HANDLE_CLICK = "handleClick";

    EpisodeCard(const std::string& symbol, int armFrame);

    // Editor children.
    rt::DisplayObject* btn2 = nullptr;
    rt::DisplayObject* gift_status = nullptr;

    int armFrame() const { return armFrame_; }
    bool armed() const { return armed_; }
    void clicked(rt::MouseEvent& e);

private:
    void onArmFrame();
    int armFrame_;
    bool armed_ = false;
    rt::ArtStandIns standIns_;
};

class Episode_01_243 : public EpisodeCard {
public:
    static constexpr int ARM_FRAME = 75;
    Episode_01_243() : EpisodeCard("Episode_01_243", ARM_FRAME) {}
};

class Episode_03_284 : public EpisodeCard {
public:
    static constexpr int ARM_FRAME = 100;
    Episode_03_284() : EpisodeCard("Episode_03_284", ARM_FRAME) {}
};

class Episode_11_409 : public EpisodeCard {
public:
    static constexpr int ARM_FRAME = 75;
    Episode_11_409() : EpisodeCard("Episode_11_409", ARM_FRAME) {}
};
