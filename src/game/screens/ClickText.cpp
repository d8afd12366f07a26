#include "screens/ClickText.h"

#include <charconv>

#include "comms/GameSingleton.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"
#include "screens/GamePause.h"
#include "screens/GenericPopup.h"
#include "screens/PlayGuard.h"
#include "shell/Main.h"

namespace {
constexpr int WARN_TAPS = 5;
constexpr double FADE_SECONDS = 0.5;
constexpr int RESUME_AFTER_FAIL_MS = 100;

// The number a text field shows, as the HUD reads it back; false when it shows none.
bool readShownNumber(const std::string& s, long long& out) {
    // The whole text must be a number: "12" passes, while "12 " and "+5" are refused. When no
    // number can be read at all, out keeps the value the caller gave it.
    const char* first = s.data();
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && first != last;
}

// Whether the level the exchange began in is still being played: the player may have left
// it (or the taps ran out, or it was paused) while the video ran.
bool playGoesOn() {
    auto* gs = GameSingleton::instance;
    if (!levelStillPlayed()) return false;
    // A missing main or pause screen counts as not paused.
    return !(gs->main && gs->main->gamePause && gs->main->gamePause->isPaused);
}

void resume() {
    if (playGoesOn()) GameSingleton::instance->gameBegin();
}

const rt::ArtContract<ClickText> kArt{{
    {"clicksCount", &ClickText::clicksCount},
    {"hintCount", &ClickText::hintCount},
    {"episode", &ClickText::episode},
    {"reward_amount", &ClickText::reward_amount},
    {"message_txt", &ClickText::message_txt},
    {"tap_icon", &ClickText::tap_icon},
    {"hint_icon", &ClickText::hint_icon},
    {"progress_icon", &ClickText::progress_icon},
    {"hint_bg", &ClickText::hint_bg},
    {"hint_btn", &ClickText::hint_btn},
    {"buy_hint_btn", &ClickText::buy_hint_btn},
    {"pause_btn", &ClickText::pause_btn},
    {"ad_btn", &ClickText::ad_btn},
    {"adButtonDisplay", &ClickText::adButtonDisplay},
}};
}  // namespace

RT_REGISTER_CLASS_ART(ClickText, kArt);

ClickText::ClickText() : rt::MovieClip("ClickText"), video_(RewardedVideo::TAP, this) {
    // Must come first, because the lines below use the bound children without testing them.
    standIns_ = kArt.bind(*this);

    ad_btn->visible = false;
    adButtonDisplay->alpha = 0;
    adButtonDisplay->mouseEnabled = false;  // the face is never armed; taps belong to ad_btn
    reward_amount->mouseEnabled = false;
    reward_amount->setText("");
    video_.onRewarded = [this](const RewardNotice& n) { onReward(n); };
    video_.onShowFailed = [this] { onAdShowFailed(); };
    video_.onClosed = [this] { onAdClosed(); };
}

ClickText::~ClickText() = default;

void ClickText::updateAllFields() {
    auto* gs = GameSingleton::getInstance();
    clicksCount->setText(std::to_string(gs->clickCount));
    hintCount->setText(std::to_string(gs->hintCount()));
    // Starts from the real count, which stands if the field shows no number. The limit is
    // inclusive: 5 taps bring the warning icon and the ad button, 6 do not.
    long long shown = gs->clickCount;
    readShownNumber(clicksCount->text(), shown);
    if (shown <= WARN_TAPS) {
        tap_icon->gotoAndStop(2);
        showAdButton();
    } else {
        tap_icon->gotoAndStop(1);
        hideAdButton();
    }
}

void ClickText::enableHints() {
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(hintCount), static_cast<rt::DisplayObject*>(hint_bg),
          static_cast<rt::DisplayObject*>(hint_icon), static_cast<rt::DisplayObject*>(buy_hint_btn),
          static_cast<rt::DisplayObject*>(hint_btn)})
        o->visible = true;
}

void ClickText::disableHints() {
    for (rt::DisplayObject* o :
         {static_cast<rt::DisplayObject*>(hintCount), static_cast<rt::DisplayObject*>(hint_bg),
          static_cast<rt::DisplayObject*>(hint_icon), static_cast<rt::DisplayObject*>(buy_hint_btn),
          static_cast<rt::DisplayObject*>(hint_btn)})
        o->visible = false;
}

void ClickText::armAdButton(bool on) {
    if (on) ad_btn->addEventListener(rt::Event::CLICK, this, &ClickText::onAdTap);
    else ad_btn->removeEventListener(rt::Event::CLICK, this, &ClickText::onAdTap);
}

// Runs on each refresh while taps are low, so it must bear repeating. The amount is updated every
// time a video is loaded, but a button already showing is neither armed nor faded in again.
void ClickText::showAdButton() {
    bool loaded = RewardedVideo::available();
    if (loaded) {
        std::string amount = RewardedVideo::placementReward(RewardedVideo::TAP);
        // An amount of "5" shows as "+5"; an empty one shows nothing, not a lone plus sign.
        reward_amount->setText(amount.empty() ? std::string() : "+" + amount);
    }
    reward_amount->visible = true;
    if (adButtonShowing) return;
    if (loaded) {
        adButtonShowing = true;
        armAdButton(true);
        adButtonDisplay->alpha = 0;
        rt::TweenVars v;
        v.alpha = 1;
        rt::Tween::to(adButtonDisplay, FADE_SECONDS, v);
        ad_btn->visible = true;
    } else {
        adButtonShowing = false;
        ad_btn->visible = false;
        reward_amount->visible = false;
    }
}

void ClickText::hideAdButton() {
    // Lets updateAllFields and endExchange call this freely: the listener and the fade are touched
    // only when a button is showing.
    if (!adButtonShowing) return;
    adButtonShowing = false;
    reward_amount->visible = false;
    armAdButton(false);
    rt::TweenVars v;
    v.alpha = 0;
    rt::Tween::to(adButtonDisplay, FADE_SECONDS, v);
    // The button goes at once while its face fades for half a second, so the fading face takes no
    // taps.
    ad_btn->visible = false;
}

void ClickText::showHUDMessage(const std::string& message) { debug_.show("message: " + message); }

void ClickText::onAdTap(rt::MouseEvent&) {
    auto* gs = GameSingleton::getInstance();
    if (gs->main && !gs->main->controlsAnswer()) return;
    armAdButton(false);
    if (!RewardedVideo::available()) {
        gs->clickCount = addClamped(gs->clickCount, 1);
        updateAllFields();
        hideAdButton();
        return;
    }
    gs->handleHUD();
    video_.request();
}

// The common end of an exchange. Hiding the button also clears adButtonShowing, without which
// showAdButton would not arm it again.
void ClickText::endExchange() {
    video_.cancel();
    hideAdButton();
    if (auto* gs = GameSingleton::instance) gs->hideLoader();
}

void ClickText::onReward(const RewardNotice& n) {
    auto* gs = GameSingleton::getInstance();
    // A reward that is not this object's own adds no taps, but still ends the exchange and resumes
    // play.
    if (video_.isOwn(n)) {
        gs->clickCount = addClamped(gs->clickCount, n.amount);
        updateAllFields();
    }
    endExchange();
    resume();
}

// Play waits until the player closes the failure box. A box that is gone, or has no parent and so
// is not on display, would never send ON_CLOSE, hence the direct call.
void ClickText::onAdShowFailed() {
    auto* gs = GameSingleton::getInstance();
    failBox_ = gs->adFailGenericPopup;
    auto box = failBox_.lock();
    endExchange();
    if (box && box->parent()) {
        box->addEventListener(GenericPopup::ON_CLOSE, this, &ClickText::onFailBoxClosed);
    } else {
        // No box to wait for: resume as if it had been closed.
        onFailBoxClosed();
    }
}

void ClickText::onFailBoxClosed() {
    // resume checks the level after the delay, so leaving or pausing within those 100 ms still
    // keeps play from restarting.
    rt::setTimeout([] { resume(); }, RESUME_AFTER_FAIL_MS, this);
}

// A video closed without a reward ends the exchange as a reward of another placement would.
void ClickText::onAdClosed() {
    endExchange();
    resume();
}
