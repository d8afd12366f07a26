#pragma once
#include <memory>

namespace rt {

// Base of everything that listens, owns timers or sits in the display tree.
// The alive token lets timers, tweens and listeners notice that their owner is gone,
// even for objects that are not (yet) shared-owned.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    std::weak_ptr<bool> aliveToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

// Watches an owner's lifetime; an empty watch (no owner) is always alive.
class OwnerWatch {
public:
    OwnerWatch() = default;
    explicit OwnerWatch(const Object* owner) {
        if (owner) {
            token_ = owner->aliveToken();
            watched_ = true;
        }
    }
    bool alive() const { return !watched_ || !token_.expired(); }

private:
    std::weak_ptr<bool> token_;
    bool watched_ = false;
};

}  // namespace rt
