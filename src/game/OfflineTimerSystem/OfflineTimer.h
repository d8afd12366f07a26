#pragma once
#include <cstdint>
#include <memory>

#include "runtime/Object.h"

class TimerText;
class Debug;

// The lives engine: uses up a life when an episode is lost and gives one back for every
// 20 minutes on the wall clock, also while the app is closed. Keeps the refill alarm under
// "t_life" (ms since 1970, 0 = none) and the maximum under "ml" in the game's store.
class OfflineTimer {
public:
    static constexpr std::int64_t MAX_ALARM = 9999999999999;  // 13 decimal digits

    OfflineTimer();  // reads "ml" and "l"
    ~OfflineTimer();

    // The refill check; drives the given countdown and remembers it for stopTimer.
    void readAlarm(TimerText* reference);
    // Uses up one life (nothing at -1).
    void gameOver();
    // Clears the alarm; a notification already scheduled stays.
    void removeLifeRegenerationTimer();
    // Stops the countdown last given to readAlarm, when it still exists.
    void stopTimer();

    std::int64_t existingAlarm = 0;  // the alarm as the last refill check read it

    static std::int64_t conMinToMilli(double minutes);
    // The refill alarm as stored (0 when none or unreadable).
    static std::int64_t storedAlarm();

private:
    void readLife();
    bool addLifeRegenerationTimer(std::int64_t returnOn);
    static std::int64_t timeSinceContact();
    static std::int64_t periodMs();
    void countDownTo(TimerText* reference, std::int64_t alarm);

    TimerText* timerReference_ = nullptr;
    rt::OwnerWatch timerWatch_;
    std::unique_ptr<Debug> log_;
};
