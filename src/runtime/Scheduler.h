#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Event.h"

namespace rt {

using TimerId = std::uint64_t;

// The game thread's clock: virtual milliseconds driving one-shot timers, posted tasks
// and the frame ticks, in due order; equal due times run in the order they were set.
class Scheduler {
public:
    static constexpr int FRAME_RATE = 24;

    Scheduler();
    ~Scheduler();

    std::int64_t now() const { return now_; }
    std::uint64_t tickCount() const { return ticks_; }

    // One-shot timer; the callback is dropped when the owner is destroyed first.
    TimerId setTimeout(std::function<void()> fn, std::int64_t ms, const Object* owner = nullptr);
    void clearTimeout(TimerId id);
    bool pending(TimerId id) const;

    // Runs fn on a later turn of the loop, before any later timer.
    void post(std::function<void()> fn, const Object* owner = nullptr);
    // Thread-safe hand-back from worker threads; runs on the game thread.
    void postFromThread(std::function<void()> fn);

    // Background work bookkeeping, for settle(): begin before starting, end when the
    // result has been posted back.
    void beginWork();
    void endWork();
    int workInFlight() const { return inFlight_.load(); }
    // Waits in real time (advancing nothing) until no work is in flight, then runs what it posted.
    void settle();

    // Advances the virtual clock, running every task, timer and tick that falls due.
    void advance(std::int64_t ms);
    // Runs the posted tasks and the timers due now.
    void pump() { advance(0); }
    // The virtual time at which advance() next has work: now for posted tasks, else the
    // earlier of the first timer and the next tick.
    std::int64_t nextDue();

    void setTickHandler(std::function<void()> fn) { onTick_ = std::move(fn); }
    // Called after every timer, task and tick (the runtime drains deferred releases there).
    void setAfterTurn(std::function<void()> fn) { afterTurn_ = std::move(fn); }

private:
    // Timers run in due order, equal due times in the order they were set (ids rise).
    using Due = std::pair<std::int64_t, TimerId>;
    struct Entry {
        std::function<void()> fn;
        OwnerWatch watch;
    };
    std::int64_t nextTickDue() const;
    bool runPosted();
    void takeThreadPosts();
    void afterTurn();

    std::int64_t now_ = 0;
    std::uint64_t ticks_ = 0;
    TimerId nextId_ = 1;
    std::map<Due, Entry> timers_;
    std::unordered_map<TimerId, std::int64_t> dueOf_;  // a pending timer's due time, by its id
    std::vector<std::pair<std::function<void()>, OwnerWatch>> posted_;
    std::function<void()> onTick_;
    std::function<void()> afterTurn_;

    std::mutex threadMutex_;
    std::condition_variable threadCv_;
    std::vector<std::function<void()>> threadPosts_;
    std::atomic<int> inFlight_{0};
    bool advancing_ = false;
};

// A repeating timer: "timer" every delay, "timerComplete" after repeatCount ticks (0: forever).
class Timer : public EventDispatcher {
public:
    Timer(std::int64_t delayMs, int repeatCount = 0);
    ~Timer() override;
    void start();
    void stop();
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    std::int64_t delay() const { return delay_; }
    int repeatCount() const { return repeat_; }
    void setDelay(std::int64_t ms) { delay_ = ms; }
    void setRepeatCount(int n) { repeat_ = n; }

private:
    void arm();
    std::int64_t delay_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    TimerId pending_ = 0;
};

}  // namespace rt
