#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"

namespace rt {

// ---- Rewarded video ads -------------------------------------------------------------
struct AdPlacement {
    std::string name;
    std::string rewardName = "Reward";
    std::string rewardAmount = "1";  // text, as the platform hands it over
    bool capped = false;
};

class RewardEvent : public Event {
public:
    RewardEvent(std::string type, std::string placement, std::string amount, bool hasData = true)
        : Event(std::move(type)), placementName(std::move(placement)), rewardAmount(std::move(amount)),
          hasData(hasData) {}
    std::string placementName;
    std::string rewardAmount;
    bool hasData;
};

class RewardedVideoAds : public EventDispatcher {
public:
    static constexpr const char* OPENED = "rewardedVideoAdOpened";
    static constexpr const char* CLOSED = "rewardedVideoAdClosed";
    static constexpr const char* AVAILABILITY_CHANGED = "rewardedVideoAvailabilityChanged";  // DataEvent "true"/"false"
    static constexpr const char* STARTED = "rewardedVideoAdStarted";
    static constexpr const char* ENDED = "rewardedVideoAdEnded";
    static constexpr const char* REWARDED = "rewardedVideoAdRewarded";       // RewardEvent
    static constexpr const char* SHOW_FAILED = "rewardedVideoAdShowFailed";  // DataEvent with the error

    virtual bool isSupported() const = 0;
    virtual void init(const std::string& appKey) = 0;
    virtual void setAdaptersDebug(bool on) {}
    virtual void onPause() = 0;
    virtual void onResume() = 0;
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual bool isPlacementCapped(const std::string& placement) const = 0;
    virtual std::optional<AdPlacement> getPlacementInfo(const std::string& placement) const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;
};

// The simulated ad platform: a video "plays" for a few virtual seconds.
class SimulatedAds : public RewardedVideoAds {
public:
    enum class Mode { AVAILABLE, NONE, FAIL };
    explicit SimulatedAds(Mode mode = Mode::AVAILABLE);
    ~SimulatedAds() override;
    bool isSupported() const override { return true; }
    void init(const std::string& appKey) override;
    void onPause() override { paused_ = true; }
    void onResume() override { paused_ = false; }
    bool isRewardedVideoAvailable() const override;
    bool isPlacementCapped(const std::string& placement) const override;
    std::optional<AdPlacement> getPlacementInfo(const std::string& placement) const override;
    void showRewardedVideo(const std::string& placement) override;

    // Scripting for tests and the command line.
    void setMode(Mode m);  // availability changes are announced
    Mode mode() const { return mode_; }
    void setPlacement(AdPlacement p) { placements_[p.name] = std::move(p); }
    void setRewardedPlacementOverride(std::optional<std::string> name) { rewardOverride_ = std::move(name); }
    void setCloseWithoutReward(bool b) { noReward_ = b; }
    void setVideoLengthMs(std::int64_t ms) { videoMs_ = ms; }
    bool initialised() const { return initialised_; }
    bool paused() const { return paused_; }
    const std::vector<std::string>& shown() const { return shown_; }
    // A video plays from the show until it closes; like a device's, it covers the app meanwhile.
    bool playing() const { return showing_; }
    const std::string& playingPlacement() const { return playingPlacement_; }
    std::int64_t playingEndsAt() const { return playingEndsAt_; }  // on the virtual clock

private:
    Mode mode_;
    std::map<std::string, AdPlacement> placements_;
    std::optional<std::string> rewardOverride_;
    bool noReward_ = false;
    bool initialised_ = false;
    bool paused_ = false;
    std::int64_t videoMs_ = 3000;
    std::vector<std::string> shown_;
    bool showing_ = false;
    std::string playingPlacement_;
    std::int64_t playingEndsAt_ = 0;
    void announceAvailability();
    void notice(const std::string& type);
};

// ---- Interstitial ads ---------------------------------------------------------------
// Notices of interstitials, sent on the ad platform's dispatcher beside those of the videos.
struct InterstitialAds {
    static constexpr const char* SHOW_SUCCEEDED = "interstitialAdShowSucceeded";
    static constexpr const char* OPENED = "interstitialAdOpened";
    static constexpr const char* CLOSED = "interstitialAdClosed";
};

// The simulated platform shows an interstitial the game did not ask for: opened and show
// succeeded on the next turn, closed lengthMs later.
void simulateInterstitial(SimulatedAds& ads, std::int64_t lengthMs = 3000);

// ---- Local notifications ------------------------------------------------------------
struct LocalNotificationSpec {
    std::string code;
    std::string title;
    std::string body;
    std::int64_t fireTimeMs = 0;  // ms since 1970
    std::string iconType;
    std::string priority;
    std::string category;
    int numberAnnotation = 0;
    std::string actionData;
    bool showInForeground = true;
    bool cancelOnSelect = false;
};

struct NotificationAction {
    static constexpr const char* INFO_ICON = "info";  // the extension's information icon
    std::string identifier;
    std::string title;
    std::string icon;
    bool background = false;  // runs without bringing the app to the front
};

struct NotificationCategory {
    std::string identifier;
    std::vector<NotificationAction> actions;
};

class Notifications : public EventDispatcher {
public:
    static constexpr const char* SUBSCRIBED = "notificationSubscribed";
    static constexpr const char* SELECTED = "notificationSelected";  // DataEvent with the code
    virtual bool isSupported() const = 0;
    // The confirmation arrives as "notificationSubscribed".
    virtual void subscribe(const std::vector<std::string>& styles,
                           const std::vector<NotificationCategory>& categories) = 0;
    virtual void schedule(const LocalNotificationSpec& n) = 0;  // replaces one with the same code
    virtual void cancel(const std::string& code) = 0;
    virtual void cancelAll() = 0;
    virtual void setBadgeNumber(int n) = 0;
};

class SimulatedNotifications : public Notifications {
public:
    bool isSupported() const override { return supported; }
    void subscribe(const std::vector<std::string>& styles,
                   const std::vector<NotificationCategory>& categories) override;
    void schedule(const LocalNotificationSpec& n) override;
    void cancel(const std::string& code) override;
    void cancelAll() override { scheduled.clear(); }
    void setBadgeNumber(int n) override { badge = n; }
    const NotificationCategory* category(const std::string& identifier) const;

    bool supported = true;
    std::vector<LocalNotificationSpec> scheduled;
    int badge = -1;
    bool subscribed = false;
    std::vector<std::string> styles;
    std::vector<NotificationCategory> categories;
};

// ---- Game services ------------------------------------------------------------------
class GameServices : public EventDispatcher {
public:
    static constexpr const char* SIGN_IN_SUCCEEDED = "signInSucceeded";
    static constexpr const char* SIGN_IN_FAILED = "signInFailed";  // DataEvent with the reason
    virtual bool isSupported() const = 0;
    virtual void connect() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn() = 0;  // answered on a later turn
    virtual void signOut() = 0;
    virtual void unlockAchievement(const std::string& id) = 0;
    virtual void showAchievements() = 0;
};

class SimulatedGameServices : public GameServices {
public:
    bool isSupported() const override { return supported; }
    void connect() override { connected = true; }
    bool isSignedIn() const override { return signedIn; }
    void signIn() override;
    void signOut() override { signedIn = false; }
    void unlockAchievement(const std::string& id) override { unlocked.push_back(id); }
    void showAchievements() override { ++achievementsShown; }

    bool supported = true;
    bool signInSucceeds = true;
    bool connected = false;
    bool signedIn = false;
    int signInAttempts = 0;
    int achievementsShown = 0;
    std::vector<std::string> unlocked;
};

// ---- Device identifier ---------------------------------------------------------------
class DeviceId {
public:
    virtual ~DeviceId() = default;
    virtual void advertisingId(std::function<void(const std::string& id, bool limitTracking)> done) = 0;
    virtual std::string deviceId() const = 0;
};

class SimulatedDeviceId : public DeviceId {
public:
    void advertisingId(std::function<void(const std::string& id, bool limitTracking)> done) override;
    std::string deviceId() const override { return device; }
    std::string advertising = "00000000-0000-4000-8000-000000000000";
    std::string device = "sim-device-0001";
    bool limitTracking = false;
};

// ---- Social network -----------------------------------------------------------------
class Stage;

// A like button of the social network, drawn by the extension over the stage.
class SocialLikeButton : public EventDispatcher {
public:
    static constexpr const char* CREATED = "socialLikeCreated";
    static constexpr const char* CLICKED = "socialLikeClicked";
    static constexpr const char* FAILED = "socialLikeError";  // DataEvent with the reason
    std::string name;
    std::string pageUrl;
    std::string style;     // e.g. "box_count"
    std::string linkType;  // e.g. "page"
    Stage* stage = nullptr;
    double x = 0, y = 0;
    bool created = false;
    bool removed = false;
    void setPosition(double px, double py) {
        x = px;
        y = py;
    }
};

class SocialNetwork : public EventDispatcher {
public:
    // Answers to login and to a publish-permission request.
    static constexpr const char* LOGIN_DONE = "socialLoginDone";
    static constexpr const char* LOGIN_CANCELLED = "socialLoginCancelled";
    static constexpr const char* LOGIN_ERROR = "socialLoginError";
    // Results handed to the callbacks of a share ("shared", "cancelled", "error") and of an
    // invite ("done", "cancelled", "error").
    using Result = std::function<void(const std::string& result)>;
    struct LinkShare {
        std::string title;
        std::string description;
        std::string imageUrl;
        std::string contentUrl;
    };
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& appId) = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void login(const std::vector<std::string>& permissions) = 0;
    virtual void requestPublishPermission(const std::vector<std::string>& permissions) = 0;
    virtual void shareLink(const LinkShare& share, Result done) = 0;
    virtual void appInvite(const std::string& appLinkUrl, const std::string& previewImageUrl, Result done) = 0;
    // A like button for a page; CREATED (or ERROR) follows on a later turn.
    virtual std::shared_ptr<SocialLikeButton> makeLikeButton(const std::string& pageUrl, const std::string& style,
                                                             const std::string& linkType, Stage* stage) = 0;
    virtual void removeAllLikeButtons() = 0;
};

class SimulatedSocialNetwork : public SocialNetwork {
public:
    bool isSupported() const override { return supported; }
    void init(const std::string& appId) override { this->appId = appId; }
    bool isLoggedIn() const override { return loggedIn; }
    void login(const std::vector<std::string>& permissions) override;
    void requestPublishPermission(const std::vector<std::string>& permissions) override;
    void shareLink(const LinkShare& share, Result done) override;
    void appInvite(const std::string& appLinkUrl, const std::string& previewImageUrl, Result done) override;
    std::shared_ptr<SocialLikeButton> makeLikeButton(const std::string& pageUrl, const std::string& style,
                                                     const std::string& linkType, Stage* stage) override;
    void removeAllLikeButtons() override;

    // Scripting for tests and the command line: every later answer is "done" (login done,
    // shared, invited, like button made), "cancelled" or "error". False for another word.
    bool setAnswers(const std::string& answer);
    // The player taps a like button that is up.
    void clickLikeButton(SocialLikeButton& b);

    bool supported = true;
    bool loggedIn = false;
    bool loginSucceeds = true;
    bool loginCancelled = false;  // the player backs out of the login
    std::string shareOutcome = "shared";
    std::string inviteOutcome = "done";
    bool likeButtonFails = false;
    std::string appId;
    std::vector<std::string> actions;  // what was asked, in order
    std::vector<LinkShare> shares;
    std::vector<std::shared_ptr<SocialLikeButton>> likeButtons;  // those up, in order of making
};

// ---- The device and the app ---------------------------------------------------------
class Device {
public:
    virtual ~Device() = default;
    // Opens http/https addresses (and the store's own scheme) in the browser; false when refused.
    virtual bool openURL(const std::string& url) = 0;
    virtual std::string osName() const = 0;
    virtual std::string manufacturer() const = 0;
    virtual std::string language() const = 0;  // e.g. "en", "zh-CN"
    virtual std::string appVersion() const = 0;
    // Long date and long time in the device locale, for ms since 1970.
    virtual std::string formatDateTime(std::int64_t ms) const = 0;
};

class SimulatedDevice : public Device {
public:
    bool openURL(const std::string& url) override;
    std::string osName() const override { return os; }
    std::string manufacturer() const override { return maker; }
    std::string language() const override { return lang; }
    std::string appVersion() const override { return version; }
    std::string formatDateTime(std::int64_t ms) const override;

    std::string os = "Linux";
    std::string maker = "Desktop";
    std::string lang = "en";
    std::string version = "1.0.0";
    bool launchBrowser = false;  // the desktop program hands addresses to xdg-open
    std::vector<std::string> opened;
};

// Upper case of a UTF-8 text in the device locale.
std::string upperCase(const std::string& utf8, const std::string& locale = "");

// All extensions, owned by the runtime.
struct Platform {
    std::unique_ptr<SimulatedAds> ads;
    std::unique_ptr<SimulatedNotifications> notifications;
    std::unique_ptr<SimulatedGameServices> gameServices;
    std::unique_ptr<SimulatedDeviceId> deviceId;
    std::unique_ptr<SimulatedSocialNetwork> social;
    std::unique_ptr<SimulatedDevice> device;
};

}  // namespace rt
