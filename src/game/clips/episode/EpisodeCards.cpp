/*
 * Plays a card to its arm frame, stops it there, looks btn2 up again and turns each click on it
 * into an event of the card.
 */
#include "clips/episode/EpisodeCards.h"

namespace {
// Both bound on frame 1; btn2 is read again on the arm frame.
rt::ArtContract<EpisodeCard> cardArt(int armFrame) {
    return {{{"btn2", &EpisodeCard::btn2}, {"gift_status", &EpisodeCard::gift_status}, {"btn2", armFrame}}, armFrame};
}
}  // namespace

EpisodeCard::EpisodeCard(const std::string& symbol, int armFrame) : rt::MovieClip(symbol), armFrame_(armFrame) {
    standIns_ = cardArt(armFrame_).bind(*this);
    addFrameScript(armFrame_, [this] { onArmFrame(); });
}

void EpisodeCard::onArmFrame() {
    stop();
    btn2 = rt::lookupChild(*this, "btn2");
    if (btn2) btn2->addEventListener(rt::Event::CLICK, this, &EpisodeCard::clicked);
    armed_ = true;
}

void EpisodeCard::clicked(rt::MouseEvent&) {
    // Holds on to the card, since a listener may let go of it while the event is still being
    // dispatched.
    auto keep = self();
    dispatchEvent(HANDLE_CLICK);
}

RT_REGISTER_CLASS_ART(Episode_01_243, cardArt(Episode_01_243::ARM_FRAME));
RT_REGISTER_CLASS_ART(Episode_03_284, cardArt(Episode_03_284::ARM_FRAME));
RT_REGISTER_CLASS_ART(Episode_11_409, cardArt(Episode_11_409::ARM_FRAME));
