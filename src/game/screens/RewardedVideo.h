#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Event.h"
#include "runtime/Object.h"

namespace rt {
class RewardedVideoAds;
}

// What a rewarded notice said: the placement it names and its reward amount.
struct RewardNotice {
    bool hasData = false;
    std::string placement;  // empty without data
    std::int64_t amount = 0;
};

// Reads a reward amount: an optional sign and decimal digits, nothing else. Any other text,
// an out-of-range value or a negative one counts 0.
std::int64_t parseRewardAmount(const std::string& text);
// a + b kept inside the int range (the reward comes from outside).
int addClamped(int a, std::int64_t b);

// The rewarded-video exchange shared by every screen that offers a video:
// request() asks the platform for a video of the screen's placement, shows the busy
// indicator and waits for the first rewarded notice (of any placement), which ends the wait
// and goes to onRewarded. A screen grants its reward only when notice.placement is its own
// (isOwn). The subscriptions die with the owner object.
class RewardedVideo {
public:
    // Placements of the game.
    static constexpr const char* TAP = "Tap";
    static constexpr const char* LIFE = "Life";
    static constexpr const char* HOME_TV = "HomeTV";
    static constexpr const char* HINT = "Hint";
    static constexpr const char* DEFAULT = "DefaultRewardedVideo";
    static constexpr const char* EPISODE_END = "Episode_End";

    RewardedVideo(std::string placement, const rt::Object* owner);
    ~RewardedVideo();
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;

    const std::string& placement() const { return placement_; }

    // Called on the first rewarded notice after request(), whatever placement it names.
    std::function<void(const RewardNotice&)> onRewarded;
    // Optional: the platform's show-failed notice while waiting (the wait goes on unless
    // the handler calls cancel()).
    std::function<void()> onShowFailed;
    // Optional: the video closed while waiting. The notice comes after a rewarded one when
    // the video rewarded, so a handler sees it only for a video closed without a reward.
    std::function<void()> onClosed;

    // Asks for the video and shows the busy indicator; subscribes once (a second request
    // while waiting asks for a video again but does not subscribe twice).
    void request(bool showBusy = true);
    // Stops waiting; no handler runs.
    void cancel();
    bool waiting() const { return waiting_; }
    bool isOwn(const RewardNotice& n) const { return n.placement == placement_; }

    // The platform's view.
    static rt::RewardedVideoAds& ads();
    static bool available();  // the game state's adLoaded
    // The reward amount the platform gives for a placement, as text; empty when unknown.
    static std::string placementReward(const std::string& placement);
    static RewardNotice read(rt::Event& e);

private:
    void onRewardedNotice(rt::Event& e);
    void onShowFailedNotice(rt::Event& e);
    void onClosedNotice(rt::Event& e);
    void unsubscribe();

    std::string placement_;
    const rt::Object* owner_;
    bool waiting_ = false;
    bool subscribed_ = false;
    bool rewardedSeen_ = false;
};
