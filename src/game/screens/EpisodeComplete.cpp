#include "screens/EpisodeComplete.h"

#include <algorithm>

#include "clips/episode/EpisodeCards.h"
#include "comms/GameSingleton.h"
#include "levels/LevelController.h"
#include "runtime/ArtContract.h"
#include "runtime/Registry.h"

namespace {
const rt::ArtContract<EpisodeComplete> kArt{{
                                                {"complete_text", &EpisodeComplete::complete_text},
                                                {"mc", &EpisodeComplete::mc,
                                                 rt::nullWhenMissing},  // each frame's own card
                                                {"mc", 16},
                                            },
                                            16};
}  // namespace

RT_REGISTER_CLASS_ART(EpisodeComplete, kArt);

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
    // One past the current episode, so 3 after episode 2. Name, frame and unlock all use it, but
    // only the frame is clamped: with 16 frames, 17 shows frame 16 and still unlocks 17.
    const int next = gs->currentEpisode() + 1;
    std::string name = gs->_levelController ? gs->_levelController->getEpisodeName(next) : "";
    // A frame per episode: outside the art's frames (no episode played, or more episodes
    // than frames) the nearest one shows.
    gotoAndStop(std::clamp(next, 1, totalFrames()));
    // Must follow the frame change, because mc is a different card on each frame.
    standIns_ = kArt.bind(*this);
    complete_text->setText("YOU'VE UNLOCKED EP. \n'" + name + "'");
    // A frame without a card still names and unlocks the episode; there is just no tap to wait
    // for.
    if (mc) mc->addEventListener(EpisodeCard::HANDLE_CLICK, this, &EpisodeComplete::handleNextClick);
    gs->unlockEpisodes(next, 30);
}

void EpisodeComplete::handleNextClick() {
    auto keep = self();
    GameSingleton::getInstance()->loadNextEpisode();
}
