#include "runtime/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/Runtime.h"

namespace rt {

double applyEase(Ease e, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
    case Ease::LINEAR: return t;
    case Ease::QUAD_IN: return t * t;
    case Ease::QUAD_OUT: return -t * (t - 2);
    // The halves meet at t = 0.5, where both give 0.5.
    case Ease::QUAD_IN_OUT: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::BACK_OUT: {
        double s = 1.70158, u = t - 1;
        // Overshoots before it settles: t = 0.5 gives about 1.088, so a property passes its target
        // and comes back.
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::ELASTIC_OUT: {
        // The formula gives about 1.0005 at t = 1, so the ends are returned as they are to land
        // exactly on the target.
        if (t == 0 || t == 1) return t;
        return std::pow(2, -10 * t) * std::sin((t - 0.075) * (2 * M_PI) / 0.3) + 1;
    }
    }
    return t;
}

double getProp(const DisplayObject& o, Prop p) {
    switch (p) {
    case Prop::X: return o.x;
    case Prop::Y: return o.y;
    case Prop::ALPHA: return o.alpha;
    case Prop::SCALE_X: return o.scaleX;
    case Prop::SCALE_Y: return o.scaleY;
    case Prop::ROTATION: return o.rotation;
    }
    return 0;
}

void setProp(DisplayObject& o, Prop p, double v) {
    switch (p) {
    case Prop::X: o.x = v; break;
    case Prop::Y: o.y = v; break;
    case Prop::ALPHA: o.alpha = v; break;
    case Prop::SCALE_X: o.scaleX = v; break;
    case Prop::SCALE_Y: o.scaleY = v; break;
    case Prop::ROTATION: o.rotation = v; break;
    }
}

namespace {

std::vector<Tween::Channel> channelsOf(const TweenVars& v) {
    std::vector<Tween::Channel> out;
    auto add = [&](const std::optional<double>& val, Prop p) {
        if (val) out.push_back({p, 0, *val, false});
    };
    add(v.x, Prop::X);
    add(v.y, Prop::Y);
    add(v.alpha, Prop::ALPHA);
    add(v.scaleX, Prop::SCALE_X);
    add(v.scaleY, Prop::SCALE_Y);
    add(v.rotation, Prop::ROTATION);
    return out;
}

void stepChannels(DisplayObject& o, std::vector<Tween::Channel>& chans, double k) {
    for (auto& c : chans) {
        if (!c.started) {
            c.from = getProp(o, c.prop);
            c.started = true;
        }
        setProp(o, c.prop, c.from + (c.to - c.from) * k);
    }
}

}  // namespace

std::shared_ptr<Tween> Tween::to(DisplayObject* target, double seconds, TweenVars vars) {
    auto t = std::make_shared<Tween>();
    if (!target) return t;
    auto& rt = Runtime::get();
    t->target_ = target;
    t->watch_ = OwnerWatch(target);
    t->channels = channelsOf(vars);
    t->start_ = rt.scheduler().now();
    t->delayMs_ = static_cast<std::int64_t>(std::llround(std::max(0.0, vars.delay) * 1000));
    t->durationMs_ = static_cast<std::int64_t>(std::llround(std::max(0.0, seconds) * 1000));
    t->ease_ = vars.ease;
    t->onComplete_ = std::move(vars.onComplete);
    std::vector<Prop> props;
    for (auto& c : t->channels) props.push_back(c.prop);
    rt.tweens().replaceProps(target, props);
    rt.tweens().add(t);
    // The end falls exactly on its time, not on the next frame.
    std::weak_ptr<Tween> weak = t;
    t->endTimer_ = rt.scheduler().setTimeout(
        [weak] {
            if (auto s = weak.lock()) s->finish();
        },
        t->delayMs_ + t->durationMs_);
    if (t->delayMs_ == 0 && t->durationMs_ > 0 && t->alive()) stepChannels(*target, t->channels, 0);
    return t;
}

void Tween::killTweensOf(const DisplayObject* target) { Runtime::get().tweens().killTweensOf(target); }
int Tween::activeCount() { return Runtime::get().tweens().count(); }

bool Tween::alive() const { return !done_ && target_ && watch_.alive(); }

// Completion is not reported. A caller may hold the tween longer than the runtime exists, hence
// the check before the timer is cleared.
void Tween::kill() {
    done_ = true;
    if (endTimer_ && Runtime::exists()) Runtime::get().scheduler().clearTimeout(endTimer_);
    endTimer_ = 0;
}

void Tween::update(std::int64_t nowMs) {
    if (!alive()) return;
    // Negative while the delay runs. With a delay of 200 ms and a duration of 500 ms, 450 ms after
    // the start gives t = 250 and k = 0.5.
    std::int64_t t = nowMs - start_ - delayMs_;
    if (t < 0) return;
    double k = durationMs_ > 0 ? double(t) / double(durationMs_) : 1.0;
    if (k >= 1.0) return;  // the end timer finishes it
    stepChannels(*target_, channels, applyEase(ease_, k));
}

void Tween::finish() {
    endTimer_ = 0;
    if (!alive()) {
        done_ = true;
        return;
    }
    stepChannels(*target_, channels, 1.0);
    done_ = true;
    if (onComplete_) {
        auto fn = std::move(onComplete_);
        fn();
    }
}

// ---- Timeline -------------------------------------------------------------------------------

TweenTimeline::TweenTimeline() { Runtime::get().tweens().addTimeline(this); }

TweenTimeline::~TweenTimeline() {
    // The engine holds plain pointers to timelines, so one must take itself out before it goes.
    if (Runtime::exists()) Runtime::get().tweens().removeTimeline(this);
}

void TweenTimeline::insert(DisplayObject* target, double atSeconds, double seconds, TweenVars vars) {
    Item it;
    it.target = target;
    it.watch = OwnerWatch(target);
    it.at = static_cast<std::int64_t>(std::llround(atSeconds * 1000));
    it.dur = static_cast<std::int64_t>(std::llround(seconds * 1000));
    it.channels = channelsOf(vars);
    it.vars = std::move(vars);
    items_.push_back(std::move(it));
    // A timeline that had completed runs again for the new item. Its elapsed time stood still
    // meanwhile and is not reset.
    completed_ = false;
}

void TweenTimeline::play() { paused_ = false; }
void TweenTimeline::pause() { paused_ = true; }

void TweenTimeline::clear() {
    items_.clear();
    elapsed_ = 0;
    completed_ = false;
}

double TweenTimeline::duration() const {
    std::int64_t end = 0;
    for (auto& i : items_) end = std::max(end, i.at + i.dur);
    return end / 1000.0;
}

void TweenTimeline::step(std::int64_t dt) {
    if (paused_ || completed_ || items_.empty()) return;
    elapsed_ += dt;
    auto alive = aliveToken();
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (it.finished || elapsed_ < it.at) continue;
        if (!it.watch.alive() || !it.target) {
            it.finished = true;
            continue;
        }
        double k = it.dur > 0 ? double(elapsed_ - it.at) / double(it.dur) : 1.0;
        stepChannels(*it.target, it.channels, applyEase(it.vars.ease, std::min(1.0, k)));
        if (k >= 1.0) {
            it.finished = true;
            if (it.vars.onComplete) {
                auto fn = it.vars.onComplete;
                fn();
                if (alive.expired()) return;  // the callback dropped the timeline
            }
        }
    }
    if (std::all_of(items_.begin(), items_.end(), [](const Item& i) { return i.finished; })) {
        completed_ = true;
        if (onComplete) {
            auto fn = onComplete;
            fn();
        }
    }
}

// ---- Engine -------------------------------------------------------------------------------------

void TweenEngine::add(std::shared_ptr<Tween> t) { tweens_.push_back(std::move(t)); }

void TweenEngine::addTimeline(TweenTimeline* t) { timelines_.push_back(t); }

void TweenEngine::removeTimeline(TweenTimeline* t) {
    // Blanks the entry instead of erasing it, because a timeline may be destroyed during the loop
    // in tick(); the tick drops the blanks at its end.
    std::replace(timelines_.begin(), timelines_.end(), t, static_cast<TweenTimeline*>(nullptr));
}

void TweenEngine::tick(std::int64_t nowMs, std::int64_t frameMs) {
    auto snapshot = tweens_;
    for (auto& t : snapshot) t->update(nowMs);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<Tween>& t) { return t->done() || !t->alive(); }),
                  tweens_.end());
    for (size_t i = 0; i < timelines_.size(); ++i)
        if (timelines_[i]) timelines_[i]->step(frameMs);
    timelines_.erase(std::remove(timelines_.begin(), timelines_.end(), nullptr), timelines_.end());
}

void TweenEngine::killTweensOf(const DisplayObject* target) {
    for (auto& t : tweens_)
        if (t->target_ == target) t->kill();
}

void TweenEngine::replaceProps(const DisplayObject* target, const std::vector<Prop>& props) {
    for (auto& t : tweens_) {
        if (t->target_ != target || t->done()) continue;
        auto& ch = t->channels;
        ch.erase(std::remove_if(ch.begin(), ch.end(),
                                [&](const Tween::Channel& c) {
                                    return std::find(props.begin(), props.end(), c.prop) != props.end();
                                }),
                 ch.end());
        if (ch.empty()) t->kill();
    }
}

int TweenEngine::count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return t->alive(); }));
}

void TweenEngine::clear() {
    for (auto& t : tweens_) t->kill();
    tweens_.clear();
}

}  // namespace rt
