#include "runtime/Event.h"

#include <algorithm>

namespace rt {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // A dispatch still running holds its own copies; clearing the flags keeps it from calling the
    // rest.
    for (auto& l : listeners_) *l.active = false;
}

void EventDispatcher::add(const std::string& type, ListenerKey key, OwnerWatch watch, Handler h) {
    // A repeated add changes nothing: the first handler and its place in the order stay.
    if (has(type, key)) return;
    listeners_.push_back({type, key, std::move(watch), std::move(h), std::make_shared<bool>(true)});
    onListenerAdded(type);
}

void EventDispatcher::remove(const std::string& type, const ListenerKey& key) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Listener& l) { return l.type == type && l.key == key; });
    if (it == listeners_.end()) return;
    *it->active = false;
    // Erasing cannot upset a running deliver, which walks its own vector.
    listeners_.erase(it);
}

bool EventDispatcher::has(const std::string& type, const ListenerKey& key) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type && l.key == key; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const Listener& l) { return l.type == type && l.watch.alive(); });
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : listeners_) *l.active = false;
    listeners_.clear();
}

void EventDispatcher::deliver(Event& e) {
    // Snapshot: a listener added now runs from the next dispatch on; one removed now
    // does not run for the rest of this one.
    struct Call {
        std::shared_ptr<bool> active;
        OwnerWatch watch;
        Handler handler;
    };
    std::vector<Call> calls;
    for (auto& l : listeners_)
        if (l.type == e.type()) calls.push_back({l.active, l.watch, l.handler});
    // Without a matching listener the event's current target stays as it was.
    if (calls.empty()) return;
    // Keep this object alive for the length of the dispatch when it is shared-owned.
    auto keep = weak_from_this().lock();
    e.setCurrentTarget(this);
    for (auto& c : calls) {
        if (!*c.active) continue;
        // Checked just before the call, since an earlier handler may have destroyed this owner.
        if (!c.watch.alive()) continue;
        c.handler(e);
        if (e.immediatePropagationStopped()) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& e) {
    // A target already set is kept, so an event sent on to another dispatcher still names the
    // first one.
    if (!e.target()) e.setTarget(this);
    deliver(e);
    return !e.isDefaultPrevented();
}

}  // namespace rt
