#include "OfflineTimerSystem/TimerText.h"

#include <cstdio>

#include "comms/GameSingleton.h"
#include "localisation/Localise.h"
#include "runtime/ArtContract.h"
#include "runtime/Runtime.h"
#include "runtime/Scheduler.h"
#include "utils/debug/Debug.h"

namespace {
const rt::ArtContract<TimerText> kArt{{"txt", &TimerText::txt}};
}  // namespace

TimerText::TimerText() : rt::MovieClip("TimerText"), log_(std::make_unique<Debug>("TimerText", true)) {
    standIns_ = kArt.bind(*this);
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &TimerText::onAddedToStage);
}

TimerText::~TimerText() {
    if (timer_ && rt::Runtime::exists()) timer_->stop();
}

void TimerText::onAddedToStage() {
    // May be null; the text then stays as it is.
    auto* game = GameSingleton::instance;
    if (game && game->life() == game->maxLives) showFull();
}

bool TimerText::counting() const { return timer_ && timer_->running(); }

void TimerText::setCountDownToTime(std::int64_t seconds) {
    if (seconds <= 0 || seconds > MAX_SECONDS) {
        log_->show("countdown of " + std::to_string(seconds) + " s ignored");
        return;
    }
    remaining_ = seconds;
    // A replaced timer must lose its listeners, or both timers would lower remaining_.
    stopTimer();
    // MAX_SECONDS keeps this cast within int. The first text comes one second in, from onTick.
    timer_ = std::make_shared<rt::Timer>(1000, static_cast<int>(seconds));
    timer_->addEventListener(rt::Event::TIMER, this, &TimerText::onTick);
    timer_->addEventListener(rt::Event::TIMER_COMPLETE, this, &TimerText::onTimerComplete);
    timer_->start();
}

void TimerText::stopTimer() {
    if (!counting()) return;
    timer_->removeEventListener(rt::Event::TIMER, this, &TimerText::onTick);
    timer_->removeEventListener(rt::Event::TIMER_COMPLETE, this, &TimerText::onTimerComplete);
    timer_->stop();
}

void TimerText::onTick() {
    if (remaining_ > 0) --remaining_;
    txt->setText(convertToHHMMSS(remaining_));
}

void TimerText::onTimerComplete() {
    auto done = timer_;  // a listener may start the next countdown
    done->removeEventListener(rt::Event::TIMER, this, &TimerText::onTick);
    done->removeEventListener(rt::Event::TIMER_COMPLETE, this, &TimerText::onTimerComplete);
    log_->show("countdown complete");
    dispatchEvent(TIMER_COMPLETE);
}

void TimerText::showFull() { txt->setText(Localise::getText("247")); }

std::string TimerText::doubleDigitFormat(std::int64_t n) {
    char buf[32];
    // Pads to two digits but cuts nothing: 100 hours stay 100.
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n));
    return buf;
}

std::string TimerText::convertToHHMMSS(std::int64_t count) {
    std::int64_t hours = count / 3600;
    std::int64_t minutes = (count % 3600) / 60;
    std::int64_t seconds = count % 60;
    std::string ms = doubleDigitFormat(minutes) + ":" + doubleDigitFormat(seconds);
    // 3725 gives 01:02:05, while 125 has no hours and gives 02:05.
    return hours == 0 ? ms : doubleDigitFormat(hours) + ":" + ms;
}

RT_REGISTER_CLASS_ART(TimerText, kArt);
