#include "runtime/Platform.h"

#include <algorithm>
#include <memory>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include "runtime/Http.h"
#include "runtime/Runtime.h"

// POSIX leaves this declaration to the program; it passes our environment on to the spawned
// opener.
extern char** environ;

namespace rt {

namespace {

// Callers capture raw pointers in fn, so they must pass the same object as owner: that ties the
// timer to the object's lifetime. Even with ms = 0 the work goes through the scheduler, which lets
// a caller finish its own setup first.
void later(std::function<void()> fn, const Object* owner, std::int64_t ms = 0) {
    Runtime::get().scheduler().setTimeout(std::move(fn), ms, owner);
}

// {"a", "b"} gives "a,b"; an empty list gives an empty string, so a login without permissions is
// recorded as "login " with the trailing space.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// The ICU locale for a device language such as "en" or "zh-CN".
icu::Locale localeOf(const std::string& lang) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(lang, status);
    // The empty tag is tested by itself, so it yields English whatever ICU makes of it.
    if (U_FAILURE(status) || loc.isBogus() || lang.empty()) return icu::Locale("en");
    return loc;
}

// Both tests matter: upperCase may be called before there is a runtime, or before its device is
// set.
std::string deviceLanguage() {
    if (Runtime::exists() && Runtime::get().platform().device) return Runtime::get().platform().device->language();
    return "en";
}

}  // namespace

// ---- Rewarded video ads ---------------------------------------------------------------------

SimulatedAds::SimulatedAds(Mode mode) : mode_(mode) {
    // These start uncapped with a reward of "1". A name outside the list is refused by
    // showRewardedVideo until setPlacement adds it.
    for (const char* name : {"Tap", "Life", "HomeTV", "Hint", "DefaultRewardedVideo", "Episode_End"}) {
        AdPlacement p;
        p.name = name;
        placements_[name] = p;
    }
}

SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::init(const std::string& appKey) {
    // The key is only noted as given: it is a secret of the build and never kept or logged here.
    initialised_ = true;
    announceAvailability();
}

// FAIL counts as available: the failure shows up only when a video is requested.
bool SimulatedAds::isRewardedVideoAvailable() const { return mode_ != Mode::NONE; }

// An unknown placement also answers false; getPlacementInfo tells the two cases apart.
bool SimulatedAds::isPlacementCapped(const std::string& placement) const {
    auto it = placements_.find(placement);
    return it != placements_.end() && it->second.capped;
}

std::optional<AdPlacement> SimulatedAds::getPlacementInfo(const std::string& placement) const {
    auto it = placements_.find(placement);
    if (it == placements_.end()) return std::nullopt;
    return it->second;
}

void SimulatedAds::setMode(Mode m) {
    bool before = isRewardedVideoAvailable();
    mode_ = m;
    // Only a real change is announced: AVAILABLE to NONE sends "false", AVAILABLE to FAIL sends
    // nothing. Before init nothing is sent, because init announces the state itself.
    if (initialised_ && before != isRewardedVideoAvailable()) announceAvailability();
}

void SimulatedAds::announceAvailability() {
    later(
        [this] {
            // Availability is read when the timer runs, not when it was queued. Switching to NONE
            // and back within one turn therefore sends "true" twice.
            DataEvent e(AVAILABILITY_CHANGED, isRewardedVideoAvailable() ? "true" : "false");
            dispatchEvent(e);
        },
        this);
}

void SimulatedAds::notice(const std::string& type) {
    later([this, type] { dispatchEvent(type); }, this);
}

void SimulatedAds::showRewardedVideo(const std::string& placement) {
    // Refused requests are recorded too, so shown() lists what was asked for rather than what
    // played.
    shown_.push_back(placement);
    std::string why;
    auto info = getPlacementInfo(placement);
    // The first matching reason wins, and the null test must come before info->capped. An unknown
    // placement in FAIL mode is thus reported as unknown. Past this chain, info is known to hold a
    // value.
    if (!isRewardedVideoAvailable()) why = "no video is available";
    else if (!info) why = "unknown placement '" + placement + "'";
    else if (info->capped) why = "the placement '" + placement + "' is capped";
    else if (showing_) why = "a video is already showing";
    else if (mode_ == Mode::FAIL) why = "the video could not be shown";
    if (!why.empty()) {
        later(
            [this, why] {
                DataEvent e(SHOW_FAILED, why);
                dispatchEvent(e);
            },
            this);
        // A refusal leaves the playing state alone, so a second request during a video does not
        // disturb the first.
        return;
    }
    // Set at once rather than with OPENED, so playing() is true on return and another request in
    // the same turn is refused.
    showing_ = true;
    playingPlacement_ = placement;
    // With the clock at 10000 and the default length of 3000, this is 13000.
    playingEndsAt_ = Runtime::get().scheduler().now() + videoMs_;
    log("ads: a video plays for '" + placement + "' (" + std::to_string(videoMs_) + " ms); it takes every tap");
    notice(OPENED);
    notice(STARTED);
    // ENDED, REWARDED and CLOSED are queued for the same moment in that order; keep the calls in
    // sequence, since listeners are meant to see the reward before the close.
    later([this] { dispatchEvent(ENDED); }, this, videoMs_);
    if (!noReward_) {
        // Name and amount are copied now, so changing the placement or the override during the
        // video does not alter this reward.
        std::string name = rewardOverride_ ? *rewardOverride_ : placement;
        std::string amount = info->rewardAmount;
        later(
            [this, name, amount] {
                RewardEvent e(REWARDED, name, amount);
                dispatchEvent(e);
            },
            this, videoMs_);
    }
    later(
        [this] {
            // Cleared before CLOSED goes out, so a listener may start the next video from that
            // event. One that tries on ENDED or REWARDED is still refused. The name logged below
            // is still this video's, because no other show could replace it meanwhile.
            showing_ = false;
            log("ads: the video for '" + playingPlacement_ + "' closed");
            dispatchEvent(CLOSED);
        },
        this, videoMs_);
}

// ---- Interstitial ads -----------------------------------------------------------------------

void simulateInterstitial(SimulatedAds& ads, std::int64_t lengthMs) {
    // Only events are sent: playing() and the other video state stay as they were.
    SimulatedAds* a = &ads;
    later(
        [a] {
            a->dispatchEvent(InterstitialAds::OPENED);
            a->dispatchEvent(InterstitialAds::SHOW_SUCCEEDED);
        },
        a);
    later([a] { a->dispatchEvent(InterstitialAds::CLOSED); }, a, lengthMs);
}

// ---- Local notifications --------------------------------------------------------------------

void SimulatedNotifications::subscribe(const std::vector<std::string>& asked,
                                       const std::vector<NotificationCategory>& cats) {
    // The lists are replaced immediately, but subscribed turns true only with the event.
    styles = asked;
    categories = cats;
    later(
        [this] {
            subscribed = true;
            dispatchEvent(SUBSCRIBED);
        },
        this);
}

void SimulatedNotifications::schedule(const LocalNotificationSpec& n) {
    // Removing the old entry first keeps codes unique; a rescheduled notification moves to the end
    // of the list. No timer is set for its fire time.
    cancel(n.code);
    scheduled.push_back(n);
}

void SimulatedNotifications::cancel(const std::string& code) {
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(),
                                   [&](const LocalNotificationSpec& s) { return s.code == code; }),
                    scheduled.end());
}

// The pointer leads into categories, so the next subscribe can invalidate it. With duplicate
// identifiers the first one is returned.
const NotificationCategory* SimulatedNotifications::category(const std::string& identifier) const {
    for (const auto& c : categories)
        if (c.identifier == identifier) return &c;
    return nullptr;
}

// ---- Game services ----------------------------------------------------------------------------

void SimulatedGameServices::signIn() {
    // Attempts count at the call, whatever the answer turns out to be.
    ++signInAttempts;
    later(
        [this] {
            if (supported && signInSucceeds) {
                signedIn = true;
                dispatchEvent(SIGN_IN_SUCCEEDED);
            } else {
                // A failed attempt also ends an earlier sign-in. In both branches the flag is set
                // before the event, so listeners can rely on isSignedIn().
                signedIn = false;
                DataEvent e(SIGN_IN_FAILED, "the player did not sign in");
                dispatchEvent(e);
            }
        },
        this);
}

// ---- Device identifier ------------------------------------------------------------------------

void SimulatedDeviceId::advertisingId(std::function<void(const std::string& id, bool limitTracking)> done) {
    std::string id = advertising;
    bool limit = limitTracking;
    // DeviceId is not an Object and cannot be a timer's owner. The closure therefore copies both
    // values and never touches this, so it stays valid if the device identifier object is
    // destroyed first.
    Runtime::get().scheduler().post([done = std::move(done), id, limit] {
        if (done) done(id, limit);
    });
}

// ---- Social network ---------------------------------------------------------------------------

namespace {
// A login and a publish-permission request are answered alike.
void answerLogin(SimulatedSocialNetwork* s) {
    later(
        [s] {
            // Cancelling is tested first because loginSucceeds is true by default and would
            // otherwise win. Cancelled and failed answers leave loggedIn as it was, so a declined
            // publish request does not log the player out.
            if (s->loginCancelled) {
                s->dispatchEvent(SocialNetwork::LOGIN_CANCELLED);
            } else if (s->loginSucceeds) {
                s->loggedIn = true;
                s->dispatchEvent(SocialNetwork::LOGIN_DONE);
            } else {
                s->dispatchEvent(SocialNetwork::LOGIN_ERROR);
            }
        },
        s);
}
}  // namespace

void SimulatedSocialNetwork::login(const std::vector<std::string>& permissions) {
    actions.push_back("login " + join(permissions));
    answerLogin(this);
}

void SimulatedSocialNetwork::requestPublishPermission(const std::vector<std::string>& permissions) {
    actions.push_back("publish " + join(permissions));
    answerLogin(this);
}

void SimulatedSocialNetwork::shareLink(const LinkShare& share, Result done) {
    actions.push_back("share " + share.contentUrl);
    shares.push_back(share);
    later(
        [this, done = std::move(done)] {
            // The outcome is read now, so a setAnswers call made after the request still counts.
            // An empty callback is allowed.
            if (done) done(shareOutcome);
        },
        this);
}

void SimulatedSocialNetwork::appInvite(const std::string& appLinkUrl, const std::string& previewImageUrl, Result done) {
    actions.push_back("invite " + appLinkUrl + " " + previewImageUrl);
    later(
        [this, done = std::move(done)] {
            if (done) done(inviteOutcome);
        },
        this);
}

std::shared_ptr<SocialLikeButton> SimulatedSocialNetwork::makeLikeButton(const std::string& pageUrl,
                                                                         const std::string& style,
                                                                         const std::string& linkType, Stage* stage) {
    actions.push_back("like " + pageUrl);
    auto b = std::make_shared<SocialLikeButton>();
    b->pageUrl = pageUrl;
    b->style = style;
    b->linkType = linkType;
    b->stage = stage;
    // A button that is going to fail is still returned to the caller, but is not listed among
    // those that are up.
    if (!likeButtonFails) likeButtons.push_back(b);
    later(
        [this, button = b] {
            // A button removed before its turn gets neither CREATED nor FAILED.
            if (button->removed) return;
            if (likeButtonFails) {
                DataEvent e(SocialLikeButton::FAILED, "the like button could not be made");
                button->dispatchEvent(e);
                return;
            }
            button->created = true;
            button->dispatchEvent(SocialLikeButton::CREATED);
        },
        this);
    return b;
}

void SimulatedSocialNetwork::removeAllLikeButtons() {
    actions.push_back("remove likes");
    // Callers and pending answers may still hold these buttons, so each is marked before the list
    // lets go of it.
    for (auto& b : likeButtons) b->removed = true;
    likeButtons.clear();
}

bool SimulatedSocialNetwork::setAnswers(const std::string& answer) {
    // An unknown word is rejected before anything changes.
    if (answer != "done" && answer != "cancelled" && answer != "error") return false;
    loginCancelled = answer == "cancelled";
    loginSucceeds = answer == "done";
    // A share reports success as "shared" where an invite says "done"; the other two words are the
    // same for both. "cancelled" has no like button counterpart, so buttons are still made then.
    shareOutcome = answer == "done" ? "shared" : answer;
    inviteOutcome = answer;
    likeButtonFails = answer == "error";
    return true;
}

void SimulatedSocialNetwork::clickLikeButton(SocialLikeButton& b) {
    if (b.created && !b.removed) b.dispatchEvent(SocialLikeButton::CLICKED);
}

// ---- Device -------------------------------------------------------------------------------------

bool SimulatedDevice::openURL(const std::string& url) {
    bool web = Http::allowedUrl(url);
    // The scheme alone, 9 characters, is refused; something must follow it. Spaces, control
    // characters and DEL are refused as well. Taking unsigned char keeps UTF-8 bytes from 0x80 up
    // from comparing as negative and being mistaken for control characters.
    bool store = url.compare(0, 9, "market://") == 0 && url.size() > 9 &&
                 std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!web && !store) {
        log("Device: refused to open an address that is not http, https or market");
        return false;
    }
    // Recorded before the launch, so an address stays in the list even if the opener fails to
    // start.
    opened.push_back(url);
    // Store addresses are only recorded, even with launchBrowser on.
    if (!launchBrowser || !web) return true;
    // The address goes to the desktop's opener as one argument; no shell is involved.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) {
        log("Device: cannot start xdg-open");
        return false;
    }
    // The child must be waited for or it would remain a zombie; a detached thread does that
    // without blocking the caller.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

std::string SimulatedDevice::formatDateTime(std::int64_t ms) const {
    // Uses this device's own lang and ICU's default time zone. The factory hands over ownership,
    // and a null result becomes an empty string.
    std::unique_ptr<icu::DateFormat> f(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kLong, icu::DateFormat::kLong, localeOf(lang)));
    if (!f) return std::string();
    icu::UnicodeString text;
    f->format(static_cast<UDate>(ms), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string upperCase(const std::string& utf8, const std::string& locale) {
    if (utf8.empty()) return utf8;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString src = icu::UnicodeString::fromUTF8(utf8);  // bad bytes become U+FFFD
    std::string locName = localeOf(locale.empty() ? deviceLanguage() : locale).getName();
    std::vector<UChar> dest(static_cast<size_t>(src.length()) * 3 + 16);
    int32_t n = u_strToUpper(dest.data(), static_cast<int32_t>(dest.size()), src.getBuffer(), src.length(),
                             locName.c_str(), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        dest.resize(static_cast<size_t>(n) + 1);
        n = u_strToUpper(dest.data(), static_cast<int32_t>(dest.size()), src.getBuffer(), src.length(), locName.c_str(),
                         &status);
    }
    if (U_FAILURE(status)) return utf8;
    std::string out;
    icu::UnicodeString(dest.data(), n).toUTF8String(out);
    return out;
}

}  // namespace rt
