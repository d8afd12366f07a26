#include "runtime/Scheduler.h"

#include "runtime/Runtime.h"

#include <algorithm>

namespace rt {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

TimerId Scheduler::setTimeout(std::function<void()> fn, std::int64_t ms, const Object* owner) {
    TimerId id = nextId_++;
    std::int64_t due = now_ + std::max<std::int64_t>(0, ms);
    timers_.emplace(Due{due, id}, Entry{std::move(fn), OwnerWatch(owner)});
    dueOf_.emplace(id, due);
    return id;
}

void Scheduler::clearTimeout(TimerId id) {
    auto it = dueOf_.find(id);
    if (it == dueOf_.end()) return;
    timers_.erase(Due{it->second, id});
    dueOf_.erase(it);
}

bool Scheduler::pending(TimerId id) const { return dueOf_.count(id) != 0; }

void Scheduler::post(std::function<void()> fn, const Object* owner) {
    posted_.emplace_back(std::move(fn), OwnerWatch(owner));
}

void Scheduler::postFromThread(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        threadPosts_.push_back(std::move(fn));
    }
    threadCv_.notify_all();
}

void Scheduler::beginWork() { ++inFlight_; }

void Scheduler::endWork() {
    {
        // Lowering the count under the mutex keeps settle() from testing it, missing this change
        // and then sleeping through the notify.
        std::lock_guard<std::mutex> lock(threadMutex_);
        --inFlight_;
    }
    threadCv_.notify_all();
}

void Scheduler::settle() {
    {
        std::unique_lock<std::mutex> lock(threadMutex_);
        threadCv_.wait(lock, [&] { return inFlight_.load() <= 0; });
    }
    pump();
}

void Scheduler::takeThreadPosts() {
    std::vector<std::function<void()>> got;
    {
        std::lock_guard<std::mutex> lock(threadMutex_);
        got.swap(threadPosts_);
    }
    for (auto& f : got) posted_.emplace_back(std::move(f), OwnerWatch());
}

bool Scheduler::runPosted() {
    takeThreadPosts();
    if (posted_.empty()) return false;
    // Tasks posted while these run wait for the next turn.
    auto batch = std::move(posted_);
    posted_.clear();
    for (auto& [fn, watch] : batch) {
        if (!watch.alive()) continue;
        fn();
        afterTurn();
    }
    return true;
}

void Scheduler::afterTurn() {
    if (afterTurn_) afterTurn_();
}

std::int64_t Scheduler::nextTickDue() const { return static_cast<std::int64_t>((ticks_ + 1) * 1000 / FRAME_RATE); }

std::int64_t Scheduler::nextDue() {
    takeThreadPosts();
    if (!posted_.empty()) return now_;
    std::int64_t due = nextTickDue();
    if (!timers_.empty()) due = std::min(due, timers_.begin()->first.first);
    return std::max(due, now_);
}

void Scheduler::advance(std::int64_t ms) {
    if (advancing_) return;  // a callback may not advance the clock it runs on
    advancing_ = true;
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    while (true) {
        // Posted tasks run first, then the earliest of timers and the tick.
        if (runPosted()) continue;
        auto next = timers_.begin();
        bool timerDue = next != timers_.end() && next->first.first <= target;
        std::int64_t tickDue = nextTickDue();
        bool tickFirst = tickDue <= target && (!timerDue || tickDue < next->first.first);
        if (tickFirst) {
            now_ = tickDue;
            ++ticks_;
            if (onTick_) onTick_();
            afterTurn();
            continue;
        }
        if (timerDue) {
            now_ = std::max(now_, next->first.first);
            Entry e = std::move(next->second);
            dueOf_.erase(next->first.second);
            timers_.erase(next);
            if (e.watch.alive()) e.fn();
            afterTurn();
            continue;
        }
        break;
    }
    now_ = target;
    advancing_ = false;
}

// ---- Timer ----------------------------------------------------------------------------

Timer::Timer(std::int64_t delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() {
    if (pending_ && Runtime::exists()) scheduler().clearTimeout(pending_);
}

void Timer::start() {
    if (running_) return;
    running_ = true;
    arm();
}

void Timer::stop() {
    running_ = false;
    if (pending_) scheduler().clearTimeout(pending_);
    pending_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::arm() {
    pending_ = scheduler().setTimeout(
        [this] {
            pending_ = 0;
            if (!running_) return;
            ++count_;
            // A listener may drop the last reference to this timer; keep holds it until both
            // events are sent. The next shot is armed before the dispatch, so a listener that
            // calls stop() cancels it.
            auto keep = weak_from_this().lock();
            bool last = repeat_ > 0 && count_ >= repeat_;
            if (last) running_ = false;
            else arm();
            dispatchEvent(Event::TIMER);
            if (last) dispatchEvent(Event::TIMER_COMPLETE);
        },
        delay_, this);
}

}  // namespace rt
