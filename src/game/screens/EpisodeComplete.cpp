#include "screens/EpisodeComplete.h"

#include <algorithm>

#include "clips/episode/EpisodeCards.h"
#include "comms/GameSingleton.h"
#include "runtime/Registry.h"

EpisodeComplete::EpisodeComplete() : rt::MovieClip("EpisodeComplete") {
    addFrameScript(STOP_FRAME, [this] { stop(); });
    stop();
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &EpisodeComplete::init);
}

EpisodeComplete::~EpisodeComplete() = default;

void EpisodeComplete::init() {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &EpisodeComplete::init);
    GameSingleton* gs = GameSingleton::getInstance();
    x = X;
    y = Y;
    const int next = gs->currentEpisode() + 1;
    std::string name = gs->_levelController ? gs->_levelController->getEpisodeName(next) : "";
    // A frame per episode: outside the art's frames (no episode played, or more episodes
    // than frames) the nearest one shows.
    gotoAndStop(std::clamp(next, 1, totalFrames()));
    complete_text = child<rt::TextField>("complete_text");
    mc = child<EpisodeCard>("mc");
    if (complete_text) complete_text->setText("YOU'VE UNLOCKED EP. \n'" + name + "'");
    if (mc) mc->addEventListener(EpisodeCard::HANDLE_CLICK, this, &EpisodeComplete::handleNextClick);
    else debug_.show("no episode card on frame " + std::to_string(currentFrame()));
    gs->unlockEpisodes(next, 30);
}

void EpisodeComplete::handleNextClick() {
    auto keep = self();
    GameSingleton::getInstance()->loadNextEpisode();
}

RT_REGISTER_CLASS(EpisodeComplete, {.minFrames = 16, .labels = {}, .children = {{"complete_text", 1}, {"mc", 1}, {"mc", 16}}});
