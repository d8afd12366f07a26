#include "clips/episode/EpisodeCards.h"

#include "runtime/Registry.h"

EpisodeCard::EpisodeCard(const std::string& symbol, int armFrame) : rt::MovieClip(symbol), armFrame_(armFrame) {
    btn2 = getChildByName("btn2");
    gift_status = getChildByName("gift_status");
    addFrameScript(armFrame_, [this] { onArmFrame(); });
}

void EpisodeCard::onArmFrame() {
    stop();
    btn2 = getChildByName("btn2");
    if (btn2) btn2->addEventListener(rt::Event::CLICK, this, &EpisodeCard::clicked);
    armed_ = true;
}

void EpisodeCard::clicked(rt::MouseEvent&) {
    auto keep = self();
    dispatchEvent(HANDLE_CLICK);
}

#define EPISODE_CARD(Cls)                                                                          \
    RT_REGISTER_CLASS(Cls, {.minFrames = Cls::ARM_FRAME,                                           \
                            .labels = {},                                                          \
                            .children = {{"btn2", 1}, {"btn2", Cls::ARM_FRAME}, {"gift_status", 1}}})
EPISODE_CARD(Episode_01_243);
EPISODE_CARD(Episode_03_284);
EPISODE_CARD(Episode_11_409);
