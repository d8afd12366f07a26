#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace rt {

class EventDispatcher;

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // Both target pointers are plain and own nothing, so they are good only as long as those
    // dispatchers live. The target stays fixed, while the current target changes with each deliver
    // that finds a listener.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

    // Set by the dispatcher.
    void setTarget(EventDispatcher* t) { target_ = t; }
    void setCurrentTarget(EventDispatcher* t) { currentTarget_ = t; }

    // Gives null when the event is of another class, so the result needs a check before use.
    template <class T> T* as() { return dynamic_cast<T*>(this); }

    // Common types.
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    static constexpr const char* ORIENTATION_CHANGING = "orientationChanging";
    static constexpr const char* ORIENTATION_CHANGE = "orientationChange";
    static constexpr const char* EXITING = "exiting";

private:
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

// An event that carries a text payload (notices, plain reports with data).
class DataEvent : public Event {
public:
    DataEvent(std::string type, std::string data, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}
    std::string data;
};

// Bubbles unless told otherwise and is never cancelable, so preventDefault does nothing on it.
class MouseEvent : public Event {
public:
    MouseEvent(std::string type, double stageX, double stageY, bool bubbles = true)
        : Event(std::move(type), bubbles, false), stageX(stageX), stageY(stageY) {}
    double stageX, stageY;
    double localX = 0, localY = 0;  // in the current target's coordinates, set per delivery step
};

class KeyboardEvent : public Event {
public:
    KeyboardEvent(std::string type, unsigned keyCode) : Event(std::move(type), true, true), keyCode(keyCode) {}
    unsigned keyCode;
    static constexpr unsigned BACK = 0x01000016;
    static constexpr unsigned MENU = 0x01000012;
    static constexpr unsigned SEARCH = 0x0100001F;
};

// A listener's identity: the owner object and the member function, as the original
// runtime compares method closures; or an owner and an explicit tag for lambdas.
struct ListenerKey {
    const void* owner = nullptr;
    unsigned char fn[sizeof(void(Object::*)()) * 2] = {};
    bool operator==(const ListenerKey& o) const { return owner == o.owner && std::memcmp(fn, o.fn, sizeof fn) == 0; }
    template <class F> static ListenerKey of(const void* owner, F member) {
        static_assert(sizeof(F) <= sizeof(fn));
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.fn, &member, sizeof(F));
        return k;
    }
    static ListenerKey tagged(const void* owner, const void* tag) {
        ListenerKey k;
        k.owner = owner;
        std::memcpy(k.fn, &tag, sizeof tag);
        return k;
    }
};

using Handler = std::function<void(Event&)>;

class EventDispatcher : public Object {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Member-function listeners: addEventListener(type, this, &X::onTap).
    template <class T, class E> void addEventListener(const std::string& type, T* owner, void (T::*fn)(E&)) {
        static_assert(std::is_base_of_v<Event, E>);
        add(type, ListenerKey::of(owner, fn), watchOf(owner), [owner, fn](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) (owner->*fn)(*typed);
        });
    }
    template <class T> void addEventListener(const std::string& type, T* owner, void (T::*fn)()) {
        add(type, ListenerKey::of(owner, fn), watchOf(owner), [owner, fn](Event&) { (owner->*fn)(); });
    }
    template <class T, class E> void removeEventListener(const std::string& type, T* owner, void (T::*fn)(E&)) {
        remove(type, ListenerKey::of(owner, fn));
    }
    template <class T> void removeEventListener(const std::string& type, T* owner, void (T::*fn)()) {
        remove(type, ListenerKey::of(owner, fn));
    }
    template <class T, class F> bool hasListener(const std::string& type, T* owner, F fn) const {
        return has(type, ListenerKey::of(owner, fn));
    }

    // Lambda listeners, identified by (owner, tag); the owner's death ends the subscription.
    void addEventListener(const std::string& type, const Object* owner, const void* tag, Handler h) {
        // The handler takes no part in the key: a second lambda under the same type, owner and tag
        // is dropped, not swapped in.
        add(type, ListenerKey::tagged(owner, tag), OwnerWatch(owner), std::move(h));
    }
    void removeEventListener(const std::string& type, const Object* owner, const void* tag) {
        remove(type, ListenerKey::tagged(owner, tag));
    }

    bool hasEventListener(const std::string& type) const;
    void removeAllListeners();

    // Dispatches on this object only (bubbling through the display tree is the display
    // layer's job). Returns false when a cancelable event had its default prevented.
    virtual bool dispatchEvent(Event& e);
    bool dispatchEvent(const std::string& type) {
        // This event lives on the stack for the length of the call, so handlers must not keep its
        // address. It neither bubbles nor can be cancelled.
        Event e(type);
        return dispatchEvent(e);
    }

    // Runs this object's listeners for the event as the current target (used by bubbling).
    void deliver(Event& e);

protected:
    // Called after the listener is in the list, and not for a duplicate add.
    virtual void onListenerAdded(const std::string& type) {}

private:
    struct Listener {
        std::string type;
        ListenerKey key;
        OwnerWatch watch;
        Handler handler;
        std::shared_ptr<bool> active;  // cleared on removal, seen by running dispatches
    };
    template <class T> static OwnerWatch watchOf(T* owner) {
        // An owner that is not an Object cannot be watched. It has to remove its listeners before
        // it is destroyed, since the handler holds its bare address.
        if constexpr (std::is_base_of_v<Object, T>) return OwnerWatch(owner);
        else return OwnerWatch();
    }
    void add(const std::string& type, ListenerKey key, OwnerWatch watch, Handler h);
    void remove(const std::string& type, const ListenerKey& key);
    bool has(const std::string& type, const ListenerKey& key) const;

    std::vector<Listener> listeners_;
};

}  // namespace rt
