#include "screens/NewEpisodeComplete.h"

#include "analytics/ZefAnalytics.h"
#include "clips/ui/LabelClips.h"
#include "comms/GameSingleton.h"
#include "levels/LevelController.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"
#include "screens/RewardedVideo.h"

namespace {

// The tag of the rewarded-notice subscription, which belongs to the game state: it
// outlives this screen (the next episode replaces it 100 ms after the tap) and touches
// nothing but the busy indicator.
const char kEpisodeEndTag = 0;

void onEpisodeEndRewarded(rt::Event& e) {
    auto* gs = GameSingleton::instance;
    if (!gs) return;
    RewardedVideo::ads().removeEventListener(rt::RewardedVideoAds::REWARDED, gs, &kEpisodeEndTag);
    RewardNotice n = RewardedVideo::read(e);
    if (n.placement == RewardedVideo::EPISODE_END) gs->hideLoader();
}

void waitForEpisodeEndReward(GameSingleton* gs) {
    RewardedVideo::ads().addEventListener(rt::RewardedVideoAds::REWARDED, gs, &kEpisodeEndTag, &onEpisodeEndRewarded);
}

const rt::ArtContract<NewEpisodeComplete> kArt{{
                                                   {"ad_btn", &NewEpisodeComplete::ad_btn},
                                                   {"ad_txt", &NewEpisodeComplete::ad_txt},
                                                   {"toy_not_found", &NewEpisodeComplete::toy_not_found},
                                                   {"ad_btn", NewEpisodeComplete::CONTROLS_FRAME},
                                                   {"toy_not_found", NewEpisodeComplete::CONTROLS_FRAME},
                                               },
                                               NewEpisodeComplete::LAST_FRAME};
}  // namespace

RT_REGISTER_CLASS_ART(NewEpisodeComplete, kArt);

NewEpisodeComplete::NewEpisodeComplete() : rt::MovieClip("NewEpisodeComplete") {
    standIns_ = kArt.bind(*this);
    GameSingleton* gs = GameSingleton::getInstance();

    addFrameScript(CONTROLS_FRAME, [this] { onControlsFrame(); });
    addFrameScript(LAST_FRAME, [this] { onLastFrame(); });

    ad_btn->visible = false;
    ad_txt->visible = false;
    ad_txt->setAutoSize(rt::TextField::AutoSize::CENTER);
    ad_txt->mouseEnabled = false;
    ad_txt->setText(Localise::getText(gs->adLoaded ? "217" : "3"));
    ad_btn->addEventListener(rt::Event::CLICK, this, &NewEpisodeComplete::handleAdClick);
    toy_not_found->visible = false;

    gs->unlockEpisodes(gs->currentEpisode() + 1, 30);
    if (gs->currentEpisode() == RATING_EPISODE) gs->showRatingPopup();
}

NewEpisodeComplete::~NewEpisodeComplete() = default;

void NewEpisodeComplete::onControlsFrame() {
    GameSingleton* gs = GameSingleton::getInstance();
    // A damaged installation may have no episode list: then there is no toy to tell of.
    toyCollected = gs->_levelController ? gs->checkIfToyCollectedForEP(gs->_levelController->episode_num() + 1)
                                        : std::nullopt;
    debug_.show("toy of the episode: " + toyCollected.value_or("none"));
    toy_not_found->visible = toyCollected && *toyCollected == "locked";
    ad_btn->visible = true;
    ad_txt->visible = true;
}

void NewEpisodeComplete::onLastFrame() { stop(); }

void NewEpisodeComplete::handleAdClick(rt::MouseEvent&) {
    // Only the first tap continues: a second one would start yet another episode.
    if (continued_) return;
    continued_ = true;
    ad_btn->removeEventListener(rt::Event::CLICK, this, &NewEpisodeComplete::handleAdClick);

    GameSingleton* gs = GameSingleton::getInstance();
    // The timer belongs to the game state: the next episode starts beneath the video.
    rt::setTimeout(
        [] {
            if (auto* g = GameSingleton::instance) g->loadNextEpisode();
        },
        NEXT_EPISODE_DELAY_MS, gs);

    const double episode = gs->currentEpisode() + 1;
    if (gs->adLoaded) {
        waitForEpisodeEndReward(gs);
        gs->showLoader();
        if (gs->analytics) gs->analytics->sendEpisodeCompleteWith(episode, "with_ads");
        RewardedVideo::ads().showRewardedVideo(RewardedVideo::EPISODE_END);
    } else {
        if (gs->analytics) gs->analytics->sendEpisodeCompleteWith(episode, "continue");
    }
}
