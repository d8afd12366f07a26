/*
 * Runs game work on a virtual clock that moves only inside advance(). Its loop runs posted tasks
 * first, then the earlier of the first timer in queue_ and the next frame tick, setting now_ to
 * that due time, until nothing is due by the target. store_ owns the timer entries while queue_
 * orders raw pointers to them, so the two must change together. Functions from worker threads wait
 * in threadPosts_ under a mutex until the game thread moves them to posted_. Timer repeats by
 * arming a new one-shot from inside its own callback.
 */
#include "runtime/Scheduler.h"

#include "runtime/Runtime.h"

#include <algorithm>
#include <chrono>

namespace rt {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

TimerId Scheduler::setTimeout(std::function<void()> fn, std::int64_t ms, const Object* owner) {
    auto e = std::make_unique<Entry>();
    e->due = now_ + std::max<std::int64_t>(0, ms);
    // The set drops entries that compare equal, so the unique seq keeps two timers with the same
    // due time apart, and in the order they were set.
    e->seq = seq_++;
    e->id = nextId_++;
    e->fn = std::move(fn);
    e->watch = OwnerWatch(owner);
    queue_.insert(e.get());
    TimerId id = e->id;
    store_.push_back(std::move(e));
    return id;
}

void Scheduler::clearTimeout(TimerId id) {
    if (id == 0) return;
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if ((*it)->id == id) {
            Entry* e = *it;
            queue_.erase(it);
            store_.erase(std::find_if(store_.begin(), store_.end(),
                                      [&](const std::unique_ptr<Entry>& p) { return p.get() == e; }));
            return;
        }
    }
}

bool Scheduler::pending(TimerId id) const {
    return std::any_of(queue_.begin(), queue_.end(), [&](const Entry* e) { return e->id == id; });
}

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

std::int64_t Scheduler::nextTickDue() const {
    // Computed from the tick count, so rounding never adds up: the first ticks fall at 41, 83 and
    // 125 ms, and the 24th at exactly 1000.
    return static_cast<std::int64_t>((ticks_ + 1) * 1000 / FRAME_RATE);
}

std::int64_t Scheduler::nextDue() {
    takeThreadPosts();
    if (!posted_.empty()) return now_;
    std::int64_t due = nextTickDue();
    if (!queue_.empty()) due = std::min(due, (*queue_.begin())->due);
    return std::max(due, now_);
}

void Scheduler::advance(std::int64_t ms) {
    if (advancing_) return;  // a callback may not advance the clock it runs on
    advancing_ = true;
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    while (true) {
        // Posted tasks run first, then the earliest of timers and the tick.
        if (runPosted()) continue;
        Entry* next = queue_.empty() ? nullptr : *queue_.begin();
        std::int64_t tickDue = nextTickDue();
        // The strict comparison lets a timer due at the same millisecond run before the tick.
        bool tickFirst = tickDue <= target && (!next || tickDue < next->due);
        if (tickFirst) {
            now_ = tickDue;
            ++ticks_;
            if (onTick_) onTick_();
            afterTurn();
            continue;
        }
        if (next && next->due <= target) {
            // The entry leaves both containers before its function runs, so the callback may set
            // or clear timers, its own id included, without touching freed memory.
            queue_.erase(queue_.begin());
            now_ = std::max(now_, next->due);
            auto fn = std::move(next->fn);
            OwnerWatch watch = next->watch;
            store_.erase(std::find_if(store_.begin(), store_.end(),
                                      [&](const std::unique_ptr<Entry>& p) { return p.get() == next; }));
            if (watch.alive()) fn();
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
