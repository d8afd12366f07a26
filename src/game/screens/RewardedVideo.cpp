#include "screens/RewardedVideo.h"

#include <charconv>
#include <climits>

#include "comms/GameSingleton.h"
#include "runtime/Platform.h"
#include "runtime/Runtime.h"

std::int64_t parseRewardAmount(const std::string& text) {
    if (text.empty()) return 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars takes a minus sign but no plus, so one plus is skipped here: "+5" gives 5,
    // while "+" and "++5" give 0.
    if (*first == '+') ++first;
    if (first == last || *first == '+') return 0;
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // The number must reach the end of the text: "12a" stops at the a and gives 0.
    if (ec != std::errc() || ptr != last) return 0;
    return value < 0 ? 0 : value;
}

int addClamped(int a, std::int64_t b) {
    // Summed in 64 bits so that the excess shows: 2147483647 + 5 becomes 2147483652 and returns
    // INT_MAX.
    std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

RewardedVideo::RewardedVideo(std::string placement, const rt::Object* owner)
    : placement_(std::move(placement)), owner_(owner) {}

RewardedVideo::~RewardedVideo() { unsubscribe(); }

rt::RewardedVideoAds& RewardedVideo::ads() { return *rt::Runtime::get().platform().ads; }

bool RewardedVideo::available() {
    auto* gs = GameSingleton::instance;
    return gs && gs->adLoaded;
}

std::string RewardedVideo::placementReward(const std::string& placement) {
    auto info = ads().getPlacementInfo(placement);
    return info ? info->rewardAmount : std::string();
}

RewardNotice RewardedVideo::read(rt::Event& e) {
    RewardNotice n;
    auto* r = e.as<rt::RewardEvent>();
    if (!r || !r->hasData) return n;
    n.hasData = true;
    n.placement = r->placementName;
    n.amount = parseRewardAmount(r->rewardAmount);
    return n;
}

void RewardedVideo::request(bool showBusy) {
    if (!rt::Runtime::exists()) return;
    waiting_ = true;
    rewardedSeen_ = false;
    if (!subscribed_) {
        auto& a = ads();
        a.addEventListener(rt::RewardedVideoAds::REWARDED, owner_, this, [this](rt::Event& e) { onRewardedNotice(e); });
        a.addEventListener(rt::RewardedVideoAds::SHOW_FAILED, owner_, this,
                           [this](rt::Event& e) { onShowFailedNotice(e); });
        a.addEventListener(rt::RewardedVideoAds::CLOSED, owner_, this, [this](rt::Event& e) { onClosedNotice(e); });
        subscribed_ = true;
    }
    // Busy first and subscribed first: a platform may answer inside the show call.
    if (showBusy) {
        if (auto* gs = GameSingleton::instance) gs->showLoader();
    }
    ads().showRewardedVideo(placement_);
}

void RewardedVideo::cancel() {
    waiting_ = false;
    unsubscribe();
}

void RewardedVideo::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The destructor also comes here, possibly after the runtime is gone, when there is no
    // platform to ask.
    if (!rt::Runtime::exists()) return;
    auto& a = ads();
    a.removeEventListener(rt::RewardedVideoAds::REWARDED, owner_, this);
    a.removeEventListener(rt::RewardedVideoAds::SHOW_FAILED, owner_, this);
    a.removeEventListener(rt::RewardedVideoAds::CLOSED, owner_, this);
}

void RewardedVideo::onRewardedNotice(rt::Event& e) {
    if (!waiting_) return;
    waiting_ = false;
    rewardedSeen_ = true;
    // Done before the handler runs, so that a handler calling request() again keeps its new
    // subscriptions.
    unsubscribe();
    RewardNotice n = read(e);
    if (onRewarded) onRewarded(n);
}

void RewardedVideo::onShowFailedNotice(rt::Event&) {
    if (!waiting_) return;
    if (onShowFailed) onShowFailed();
}

void RewardedVideo::onClosedNotice(rt::Event&) {
    if (!waiting_ || !onClosed) return;
    // A platform may announce the close just before the reward: decide on a later turn.
    rt::scheduler().post(
        [this] {
            // When the reward follows the close, it clears waiting_ before this check runs, and
            // onClosed stays silent.
            if (waiting_ && !rewardedSeen_ && onClosed) onClosed();
        },
        owner_);
}
