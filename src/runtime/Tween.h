#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/Display.h"
#include "runtime/Scheduler.h"

namespace rt {

enum class Ease { QUAD_OUT, QUAD_IN, QUAD_IN_OUT, LINEAR, BACK_OUT, ELASTIC_OUT };
double applyEase(Ease e, double t);

enum class Prop { X, Y, ALPHA, SCALE_X, SCALE_Y, ROTATION };

struct TweenVars {
    std::optional<double> x, y, alpha, scaleX, scaleY, rotation;
    double delay = 0;  // seconds
    Ease ease = Ease::QUAD_OUT;
    std::function<void()> onComplete;
};

// Animates numeric properties of a display object over seconds.
class Tween {
public:
    // A new tween of a property replaces the running one of the same object and property.
    static std::shared_ptr<Tween> to(DisplayObject* target, double seconds, TweenVars vars);
    // Ends every tween of the object, without completion callbacks.
    static void killTweensOf(const DisplayObject* target);
    static int activeCount();

    void kill();
    bool done() const { return done_; }
    DisplayObject* target() const { return alive() ? target_ : nullptr; }

    // Engine use.
    bool alive() const;
    void update(std::int64_t nowMs);
    void finish();
    struct Channel {
        Prop prop;
        double from = 0, to = 0;
        bool started = false;
    };
    std::vector<Channel> channels;

private:
    friend class TweenEngine;
    DisplayObject* target_ = nullptr;
    OwnerWatch watch_;
    std::int64_t start_ = 0, delayMs_ = 0, durationMs_ = 0;
    Ease ease_ = Ease::QUAD_OUT;
    std::function<void()> onComplete_;
    bool done_ = false;
    TimerId endTimer_ = 0;
};

// A timeline of tweens at start offsets, paused and resumed as a whole.
class TweenTimeline : public Object {
public:
    TweenTimeline();
    ~TweenTimeline() override;
    void insert(DisplayObject* target, double atSeconds, double seconds, TweenVars vars);
    void play();
    void pause();
    bool paused() const { return paused_; }
    void clear();
    std::function<void()> onComplete;
    double duration() const;

    // Engine use.
    void step(std::int64_t elapsedMs);

private:
    struct Item {
        DisplayObject* target;
        OwnerWatch watch;
        std::int64_t at, dur;
        TweenVars vars;
        std::vector<Tween::Channel> channels;
        bool started = false, finished = false;
    };
    std::vector<Item> items_;
    std::int64_t elapsed_ = 0;
    bool paused_ = false;
    bool completed_ = false;
};

// Owned by the runtime: advances tweens and timelines on every frame tick.
class TweenEngine {
public:
    void tick(std::int64_t nowMs, std::int64_t frameMs);
    void add(std::shared_ptr<Tween> t);
    void addTimeline(TweenTimeline* t);
    void removeTimeline(TweenTimeline* t);
    void killTweensOf(const DisplayObject* target);
    void replaceProps(const DisplayObject* target, const std::vector<Prop>& props);
    int count() const;
    void clear();

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<TweenTimeline*> timelines_;
};

double getProp(const DisplayObject& o, Prop p);
void setProp(DisplayObject& o, Prop p, double v);

}  // namespace rt
