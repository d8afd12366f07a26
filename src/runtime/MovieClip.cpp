#include "runtime/MovieClip.h"

#include <algorithm>

#include "runtime/Art.h"
#include "runtime/Registry.h"
#include "runtime/Runtime.h"

namespace rt {

// ---- Art instances ------------------------------------------------------------------------

void finishConstruction(DisplayObject& obj) {
    if (auto* mc = dynamic_cast<MovieClip*>(&obj)) mc->constructed();
}

DisplayPtr makeFromPlacement(const Placement& p) {
    DisplayPtr obj;
    if (!p.symbol.empty()) {
        auto& reg = ClassRegistry::get();
        if (ClassId id = reg.find(p.symbol)) {
            obj = id->allocate();
        } else if (Runtime::exists() && Runtime::get().art().find(p.symbol)) {
            const Symbol* s = Runtime::get().art().find(p.symbol);
            if (s->button) obj = std::make_shared<SimpleButton>(p.symbol);
            else obj = std::make_shared<MovieClip>(p.symbol);
        } else {
            log("art: unknown symbol '" + p.symbol + "' placed as '" + p.name + "'");
            obj = std::make_shared<MovieClip>();
        }
    } else if (p.look.kind == Look::TEXT) {
        auto t = std::make_shared<TextField>();
        std::string text = p.look.text;
        if (!p.look.textId.empty() && Runtime::exists() && Runtime::get().art().textLookup) {
            std::string found = Runtime::get().art().textLookup(p.look.textId);
            if (!found.empty()) text = found;
        }
        t->setText(text);
        t->fontSize = p.look.size;
        t->color = p.look.color;
        t->bold = p.look.bold;
        t->align = p.look.align;
        t->boxWidth = p.look.w;
        t->boxHeight = p.look.h;
        t->mouseEnabled = p.look.mouseEnabled;
        t->setClassName("TextField");
        obj = t;
    } else {
        auto s = std::make_shared<Shape>();
        GraphicsItem it;
        switch (p.look.kind) {
        case Look::ELLIPSE: it.kind = GraphicsItem::ELLIPSE; break;
        case Look::POLYGON: it.kind = GraphicsItem::POLYGON; break;
        case Look::ROUND_RECT: it.kind = GraphicsItem::ROUND_RECT; break;
        default: it.kind = GraphicsItem::RECT; break;
        }
        it.w = p.look.w;
        it.h = p.look.h;
        it.radius = p.look.radius;
        it.points = p.look.points;
        it.fill = p.look.fill;
        it.hasFill = p.look.hasFill;
        it.line = p.look.line;
        it.lineWidth = p.look.lineWidth;
        s->graphics().add(it);
        s->setClassName("Shape");
        obj = s;
    }
    obj->name = p.name;
    obj->x = p.at.x;
    obj->y = p.at.y;
    obj->scaleX = p.at.scaleX;
    obj->scaleY = p.at.scaleY;
    obj->rotation = p.at.rotation;
    obj->alpha = p.at.alpha;
    obj->visible = p.visible;
    finishConstruction(*obj);
    return obj;
}

namespace {

// Without a Runtime this returns null silently; the callers then build an object with no art.
const Symbol* lookupSymbol(const std::string& name) {
    if (!Runtime::exists()) return nullptr;
    const Symbol* s = Runtime::get().art().find(name);
    if (!s) log("art: no symbol '" + name + "'");
    return s;
}

}  // namespace

SimpleButton::SimpleButton(const std::string& symbolName) {
    kind_ = DisplayKind::BUTTON;
    setClassName(symbolName);
    if (const Symbol* s = lookupSymbol(symbolName)) {
        for (size_t i = 0; i < s->children.size(); ++i) {
            const Placement& p = s->children[i];
            // A button has no timeline here, so it takes only the placements present on frame 1.
            // Skipped ones still count in i, which keeps placementIndex the position in the
            // symbol's list.
            if (p.from > 1) continue;
            auto obj = makeFromPlacement(p);
            obj->placementIndex = static_cast<int>(i);
            obj->placedBy = this;
            insertChild(obj, numChildren());
        }
    }
}

// ---- MovieClip ----------------------------------------------------------------------------

MovieClip::MovieClip() {
    kind_ = DisplayKind::CLIP;
    setClassName("MovieClip");
}

MovieClip::MovieClip(const std::string& symbolName) {
    kind_ = DisplayKind::CLIP;
    setClassName(symbolName);
    symbol_ = lookupSymbol(symbolName);
    if (symbol_) {
        // At least one frame, because the clamp in jump needs an upper bound not below 1.
        totalFrames_ = std::max(1, symbol_->frames);
        buttonMode_ = symbol_->button;
        // Only the children are made here; scripts wait for constructed(), when a derived class
        // can have added its own.
        buildTimeline(1);
    }
}

MovieClip::~MovieClip() = default;

void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (frame < 1 || frame > totalFrames_) {
        log("art: frame script for frame " + std::to_string(frame) + " of '" + className() + "' (" +
            std::to_string(totalFrames_) + " frames)");
    }
    // An empty function removes the frame's script. Setting one for the current frame does not run
    // it.
    if (fn) scripts_[frame] = std::move(fn);
    else scripts_.erase(frame);
}

void MovieClip::constructed() {
    // Guards against a second call, so the frame 1 script is not run twice by this path.
    if (constructed_) return;
    constructed_ = true;
    // The stop is applied before the script, so a script that calls play() has the last word.
    if (symbol_ && symbol_->stops.count(1)) playing_ = false;
    auto it = scripts_.find(1);
    if (it != scripts_.end()) {
        auto fn = it->second;
        fn();
    }
}

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndPlay(int frame) { jump(frame, true); }
void MovieClip::gotoAndStop(int frame) { jump(frame, false); }

void MovieClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        log("art: no label '" + label + "' in '" + className() + "'");
        return;
    }
    jump(f, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) {
        log("art: no label '" + label + "' in '" + className() + "'");
        return;
    }
    jump(f, false);
}

void MovieClip::nextFrame() {
    // Moving by a single frame also stops the clip; at the last frame stopping is all that
    // happens.
    if (currentFrame_ < totalFrames_) jump(currentFrame_ + 1, false);
    else playing_ = false;
}

void MovieClip::prevFrame() {
    if (currentFrame_ > 1) jump(currentFrame_ - 1, false);
    else playing_ = false;
}

int MovieClip::frameOfLabel(const std::string& label) const {
    // Frames count from 1, which leaves 0 free to mean that there is no such label.
    if (!symbol_) return 0;
    auto it = symbol_->labels.find(label);
    return it == symbol_->labels.end() ? 0 : it->second;
}

std::string MovieClip::currentLabel() const {
    if (!symbol_) return {};
    std::string best;
    int bestFrame = 0;
    for (auto& [l, f] : symbol_->labels)
        if (f <= currentFrame_ && f > bestFrame) {
            best = l;
            bestFrame = f;
        }
    return best;
}

std::string MovieClip::currentFrameLabel() const {
    if (!symbol_) return {};
    for (auto& [l, f] : symbol_->labels)
        if (f == currentFrame_) return l;
    return {};
}

void MovieClip::jump(int frame, bool play) {
    // Out-of-range frames go to the nearest end: 99 in a clip of 10 frames means 10, and 0 means
    // 1.
    frame = std::clamp(frame, 1, totalFrames_);
    // Set before enterFrame, so that a stop or script on the target frame can still change it.
    playing_ = play;
    // Marks the clip as moved in this tick, so advanceByTick won't push it on at once: after
    // gotoAndPlay(5) in tick 40 it stays on 5 until tick 41.
    if (Runtime::exists()) lastMovedTick = Runtime::get().scheduler().tickCount();
    // Going to the current frame changes only the playing state; children are not rebuilt and the
    // script does not run again.
    if (frame == currentFrame_) return;
    enterFrame(frame);
}

void MovieClip::advanceByTick(std::uint64_t tick) {
    if (!playing_ || totalFrames_ <= 1 || lastMovedTick == tick) return;
    lastMovedTick = tick;
    // Playing past the last frame goes back to 1, through enterFrame, so the stop and script of
    // frame 1 apply there too.
    enterFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
}

void MovieClip::enterFrame(int frame) {
    // The script may remove this clip and drop its last reference, so one is held to the end. The
    // children are built before the script runs, so that it can use them.
    auto keep = weak_from_this().lock();
    currentFrame_ = frame;
    buildTimeline(frame);
    if (symbol_ && symbol_->stops.count(frame)) playing_ = false;
    auto it = scripts_.find(frame);
    if (it != scripts_.end()) {
        auto fn = it->second;  // the script may replace itself
        fn();
    }
}

void MovieClip::applyTween(DisplayObject& obj, const Placement& p, int frame) {
    if (!p.tweenTo) return;
    // The position in the span from 0 to 1: for frames 1 to 11, frame 6 gives 0.5, so x from 0 to
    // 100 becomes 50. A span of one frame uses the end transform at once.
    double t = p.to > p.from ? double(frame - p.from) / double(p.to - p.from) : 1.0;
    const Transform &a = p.at, &b = *p.tweenTo;
    obj.x = a.x + (b.x - a.x) * t;
    obj.y = a.y + (b.y - a.y) * t;
    obj.scaleX = a.scaleX + (b.scaleX - a.scaleX) * t;
    obj.scaleY = a.scaleY + (b.scaleY - a.scaleY) * t;
    obj.rotation = a.rotation + (b.rotation - a.rotation) * t;
    obj.alpha = a.alpha + (b.alpha - a.alpha) * t;
}

void MovieClip::buildTimeline(int frame) {
    if (!symbol_) return;
    const auto& placements = symbol_->children;
    // Leaving spans first, so that a name reused by the next placement finds the new child.
    for (auto it = timeline_.begin(); it != timeline_.end();) {
        const Placement& p = placements[it->first];
        if (p.from <= frame && frame <= p.to) {
            ++it;
            continue;
        }
        if (auto inst = it->second.lock(); inst && inst->parent() == this) removeChild(inst.get());
        it = timeline_.erase(it);
    }
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        if (p.from > frame || frame > p.to) continue;
        auto it = timeline_.find(static_cast<int>(i));
        if (it != timeline_.end()) {
            // The same instance over its span; one removed by code stays removed.
            if (auto inst = it->second.lock(); inst && inst->parent() == this) applyTween(*inst, p, frame);
            continue;
        }
        auto obj = makeFromPlacement(p);
        obj->placementIndex = static_cast<int>(i);
        obj->placedBy = this;
        applyTween(*obj, p, frame);
        int pos = 0;
        for (int k = 0; k < numChildren(); ++k) {
            auto* c = getChildAt(k);
            if (c->placedBy == this && c->placementIndex < static_cast<int>(i)) pos = k + 1;
        }
        timeline_[static_cast<int>(i)] = obj;
        insertChild(obj, pos);
    }
}

}  // namespace rt
