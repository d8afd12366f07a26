#include "OfflineTimerSystem/OfflineTimer.h"

#include <cmath>

#include "LocalNotification/LocalNotification.h"
#include "OfflineTimerSystem/TimerText.h"
#include "comms/GameSingleton.h"
#include "comms/LocallyStoredData.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"
#include "utils/debug/Debug.h"

namespace {

GameSingleton& game() { return *GameSingleton::getInstance(); }
LocallyStoredData& store() { return *game().lsd; }

constexpr int DEFAULT_MAX_LIVES = 2;
constexpr double MAX_LIVES_LIMIT = 1000000;  // beyond any sane maximum: a damaged value

// Whole seconds from now to the time, nearest second, halves up.
std::int64_t secondsUntil(std::int64_t time, std::int64_t now) {
    std::int64_t d = time - now + 500;
    // Division truncates toward zero, so the negative branch rounds down by hand: 501 ms past
    // gives d = -1 and a result of -1, while 500 ms past still gives 0.
    return d >= 0 ? d / 1000 : -((-d + 999) / 1000);
}

// Keeps the cast in int range, outside which it is undefined. NaN passes both tests, so readLife
// rules it out first.
int clampLife(double v) {
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return static_cast<int>(v);
}

}  // namespace

OfflineTimer::OfflineTimer() : log_(std::make_unique<Debug>("OfflineTimer", true)) { readLife(); }

OfflineTimer::~OfflineTimer() = default;

std::int64_t OfflineTimer::conMinToMilli(double minutes) { return static_cast<std::int64_t>(minutes * 60 * 1000); }
std::int64_t OfflineTimer::timeSinceContact() { return rt::wallTimeMs(); }
std::int64_t OfflineTimer::periodMs() { return conMinToMilli(game().lifeRefillTime_inMinutes); }

std::int64_t OfflineTimer::storedAlarm() {
    double v = storedNumber(store().read(LocallyStoredData::KEY_VALUE, "t_life"), 0);
    // Written as a negated test so that NaN, which fails every ordering test, also counts as no
    // alarm.
    if (!(std::fabs(v) < 1e15)) return 0;
    return static_cast<std::int64_t>(v);
}

void OfflineTimer::readLife() {
    auto& g = game();
    double ml = storedNumber(store().read(LocallyStoredData::KEY_VALUE, "ml"), 0);
    if (ml >= 1 && ml <= MAX_LIVES_LIMIT) {
        g.maxLives = static_cast<int>(ml);
    } else {
        g.maxLives = DEFAULT_MAX_LIVES;
        store().write("ml", DEFAULT_MAX_LIVES);
    }
    nlohmann::json l = store().read(LocallyStoredData::KEY_VALUE, "l");
    // The NAN fallback keeps an unreadable value apart from a stored 0, which is a valid count.
    double lv = storedNumber(l, NAN);
    if (l.is_null() || std::isnan(lv)) g.setLife(g.maxLives);
    else g.setLife(clampLife(lv));
    log_->show("max lives " + std::to_string(g.maxLives) + ", life " + std::to_string(g.life()));
}

bool OfflineTimer::addLifeRegenerationTimer(std::int64_t returnOn) {
    if (returnOn <= 0 || returnOn > MAX_ALARM) {
        log_->show("refill alarm " + std::to_string(returnOn) + " refused");
        return false;
    }
    if (auto& n = game().notification)
        n->sendNotification(Localise::getText("233"), Localise::getText("234"), returnOn);
    store().write("t_life", returnOn);
    log_->show("refill alarm set for " + std::to_string(returnOn));
    return true;
}

void OfflineTimer::countDownTo(TimerText* reference, std::int64_t alarm) {
    if (reference) reference->setCountDownToTime(secondsUntil(alarm, timeSinceContact()));
}

void OfflineTimer::gameOver() {
    auto& g = game();
    int life = g.life();
    // A life of 0 can still be used and becomes -1.
    if (life < 0) {
        log_->show("no life left to use");
        return;
    }
    // Only a loss from full sets an alarm; later ones leave the running wait alone. With a maximum
    // of 2, going from 2 to 1 sets it and from 1 to 0 does not.
    if (life == g.maxLives) addLifeRegenerationTimer(timeSinceContact() + periodMs());
    g.setLife(life - 1);
    log_->show("life used: " + std::to_string(g.life()));
}

void OfflineTimer::removeLifeRegenerationTimer() {
    store().write("t_life", 0);
    log_->show("refill alarm cleared");
}

void OfflineTimer::stopTimer() {
    if (timerReference_ && timerWatch_.alive()) timerReference_->stopTimer();
}

void OfflineTimer::readAlarm(TimerText* reference) {
    auto& g = game();
    timerReference_ = reference;
    timerWatch_ = rt::OwnerWatch(reference);
    existingAlarm = storedAlarm();
    const std::int64_t period = periodMs();
    int life = g.life();
    const int max = g.maxLives;

    if (existingAlarm <= 0) {
        if (life < max) {
            std::int64_t alarm = timeSinceContact() + period;
            log_->show("no alarm, lives missing: new alarm");
            addLifeRegenerationTimer(alarm);
            countDownTo(reference, alarm);
        } else {
            log_->show("no alarm, lives full");
        }
        return;
    }

    const std::int64_t old = existingAlarm;
    std::int64_t ahead = secondsUntil(old, timeSinceContact());
    if (ahead >= 1) {
        log_->show("alarm ahead: " + std::to_string(ahead) + " s");
        if (reference) reference->setCountDownToTime(ahead);
        return;
    }

    // The alarm has passed (or lies less than half a second ahead).
    if (life < max) g.setLife(++life);
    // Cleared first; the branches below store a new alarm only if lives are still missing.
    store().write("t_life", 0);
    if (life < max) {
        double minutes = static_cast<double>(timeSinceContact() - old) / 60000.0;
        double periodMinutes = g.lifeRefillTime_inMinutes;
        if (minutes > periodMinutes) {
            double n = std::floor(minutes / periodMinutes);  // further refills earned since the alarm
            // Read 50 minutes late with a 20 minute period and a maximum of 5, from 0 lives: one
            // life came above, n is 2, so life becomes 3 and the next alarm is old plus 60
            // minutes, 10 minutes from now.
            if (life + n < max) {
                // The next refill after the n earned ones: identical to old + (life + 2) periods at the
                // default maximum, and no over-grant with any other.
                std::int64_t alarm = old + static_cast<std::int64_t>(n + 1) * period;
                log_->show("alarm long past: " + std::to_string(static_cast<long long>(n)) + " more lives");
                addLifeRegenerationTimer(alarm);
                countDownTo(reference, alarm);
                g.setLife(clampLife(life + n));
            } else {
                log_->show("alarm long past: lives full");
                g.setLife(max);
            }
        } else {
            // Counted from the old alarm, not from now, so the minutes already waited are kept: 8
            // minutes late leaves 12 of 20.
            std::int64_t alarm = old + period;
            log_->show("alarm passed: one life, next alarm");
            addLifeRegenerationTimer(alarm);
            countDownTo(reference, alarm);
        }
    } else if (life == max) {
        log_->show("alarm passed: lives full");
        store().write("t_life", 0);
        if (reference) reference->showFull();
    }
}
