#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"

namespace rt {
class Timer;
}
class Debug;

// The countdown to the next life under the carousel's lives display (its child
// "timerDisplay"), or the lives-full text 247. Dispatches "TimerComplete" on itself.
class TimerText : public rt::MovieClip {
public:
    static constexpr const char* TIMER_COMPLETE = "TimerComplete";
    static constexpr std::int64_t MAX_SECONDS = 9999999;  // seven digits

    TimerText();
    ~TimerText() override;

    // Starts a countdown of 1 to 9,999,999 seconds; any other count is ignored.
    void setCountDownToTime(std::int64_t seconds);
    // Stops a running countdown without any event; the text stays.
    void stopTimer();
    // Shows text 247; a running countdown's next tick writes over it.
    void showFull();

    rt::TextField* txt = nullptr;  // the art's text field

    bool counting() const;
    std::int64_t remaining() const { return remaining_; }

    static std::string convertToHHMMSS(std::int64_t count);
    static std::string doubleDigitFormat(std::int64_t n);

private:
    void onAddedToStage();
    void onTick();
    void onTimerComplete();

    std::shared_ptr<rt::Timer> timer_;
    std::int64_t remaining_ = 0;
    std::unique_ptr<Debug> log_;
    rt::ArtStandIns standIns_;
};
