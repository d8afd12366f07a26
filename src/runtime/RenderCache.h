#pragma once
// Coverage of the shapes drawn, kept while a shape's geometry, matrix and clip stay the
// same (most shapes never move): a still shape is composited again from its recorded
// spans without its path being built, stepped and scanned anew. What is kept is bounded by
// bytes, and what belongs to objects gone from the stage is dropped after the render.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/Display.h"
#include "runtime/RenderRaster.h"

namespace rt::render {

// The paint calls of one fill, recorded for replay through another paint.
struct SpanRecord {
    struct Span {
        int y, x, n;
        float cov;
        int at;  // first of n coverages in covs, or -1 for one coverage
    };
    std::vector<Span> spans;
    std::vector<float> covs;

    void clear() {
        spans.clear();
        covs.clear();
    }
    size_t bytes() const { return spans.capacity() * sizeof(Span) + covs.capacity() * sizeof(float); }
    void run(Color*, int y, int x, int n, float cov) { spans.push_back({y, x, n, cov, -1}); }
    void span(Color*, int y, int x, int n, const float* cov) {
        spans.push_back({y, x, n, 0.f, static_cast<int>(covs.size())});
        covs.insert(covs.end(), cov, cov + n);
    }
    template <class Paint> void replay(BitmapData& into, Paint& paint) const {
        Color* px = into.pixels().data();
        for (const Span& s : spans) {
            Color* row = px + static_cast<size_t>(s.y) * into.width();
            if (s.at < 0) paint.run(row, s.y, s.x, s.n, s.cov);
            else paint.span(row, s.y, s.x, s.n, covs.data() + s.at);
        }
    }
};

class CoverageCache {
public:
    enum Part { FILL, STROKE };

    enum Use {
        REPLAY,  // the record holds the coverage: composite it again
        RECORD,  // the record was cleared: fill it, then replay it
        DIRECT,  // new or changed since its last render: paint it straight
    };

    // What is kept of an item's part: its recorded coverage, and its path in local
    // coordinates (kept while the item's geometry stays, for paths of pixel scale localScale).
    struct Slot {
        SpanRecord record;
        Path local;
        double localScale = -1;
    };

    // Most bytes of coverage kept past a render beside what that render drew.
    static constexpr size_t MAX_KEPT_BYTES = 2u << 20;

    // What to do with the coverage of the item's part, of the object owner, under m and clip.
    Use lookup(const GraphicsItem& it, Part part, const DisplayObject& owner, const Matrix& m, const Clip& clip,
               Slot*& out) {
        Entry& e = entries_[Key{&it, part}];
        if (e.owner != &owner || e.alive.expired()) {
            e = Entry{};  // a new object where a gone one was
            e.owner = &owner;
            e.alive = owner.aliveToken();
        }
        e.used = generation_;
        out = &e.slot;
        const bool sameShape = e.known && shapeOf(e, it);
        if (sameShape && viewOf(e, m, clip)) {
            if (e.valid) return REPLAY;
            e.valid = true;  // it has stopped: keep it from now on
            e.slot.record.clear();
            return RECORD;
        }
        if (!sameShape) e.slot.localScale = -1;
        e.known = true;
        e.kind = it.kind;
        e.x = it.x, e.y = it.y, e.w = it.w, e.h = it.h, e.radius = it.radius, e.lineWidth = it.lineWidth;
        e.points = it.points;
        e.m = m;
        e.clip = clip;
        e.slot.record.clear();
        // Recorded once it is seen again unchanged: what shows for one render only (a
        // screenshot, a moving shape) is painted straight.
        e.valid = false;
        return DIRECT;
    }

    // After each render: forgets what belongs to objects gone or off the stage, and what
    // was not drawn in the last eight renders; then, while what the render did not draw
    // holds more than MAX_KEPT_BYTES, what was drawn longest ago.
    void endFrame() {
        const std::uint64_t drawn = generation_++;
        std::vector<std::pair<std::uint64_t, size_t>> idle;  // last drawn, bytes
        size_t idleBytes = 0;
        for (auto i = entries_.begin(); i != entries_.end();) {
            const Entry& e = i->second;
            if (e.alive.expired() || (e.used != drawn && (drawn - e.used >= 8 || !e.owner->onStage()))) {
                i = entries_.erase(i);
                continue;
            }
            if (e.used != drawn) {
                idle.emplace_back(e.used, bytesOf(e));
                idleBytes += idle.back().second;
            }
            ++i;
        }
        if (idleBytes <= MAX_KEPT_BYTES) return;
        // The newest renders' entries stay while they fit; those of the render where the
        // bytes run over, and older, go.
        std::sort(idle.begin(), idle.end());
        std::uint64_t dropUpTo = 0;
        size_t kept = 0;
        for (auto k = idle.rbegin(); k != idle.rend(); ++k) {
            kept += k->second;
            if (kept > MAX_KEPT_BYTES) {
                dropUpTo = k->first;
                break;
            }
        }
        for (auto i = entries_.begin(); i != entries_.end();)
            i = i->second.used <= dropUpTo && i->second.used != drawn ? entries_.erase(i) : std::next(i);
    }
    size_t size() const { return entries_.size(); }
    // The bytes the kept entries hold.
    size_t bytes() const {
        size_t n = 0;
        for (const auto& [key, e] : entries_) n += bytesOf(e);
        return n;
    }

private:
    struct Key {
        const GraphicsItem* item;
        int part;
        bool operator==(const Key& o) const { return item == o.item && part == o.part; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<const void*>()(k.item) ^ static_cast<size_t>(k.part); }
    };
    struct Entry {
        const DisplayObject* owner = nullptr;  // while alive holds
        std::weak_ptr<bool> alive;
        bool known = false;  // the fields below describe what was last drawn
        bool valid = false;  // and the record holds its coverage
        std::uint64_t used = 0;
        GraphicsItem::Kind kind = GraphicsItem::RECT;
        double x = 0, y = 0, w = 0, h = 0, radius = 0, lineWidth = 0;
        std::vector<Point> points;
        Matrix m;
        Clip clip;
        Slot slot;
    };
    static size_t bytesOf(const Entry& e) {
        size_t n = sizeof(Entry) + e.points.capacity() * sizeof(Point) + e.slot.record.bytes();
        for (const auto& c : e.slot.local.contours) n += c.capacity() * sizeof(Point);
        return n;
    }
    static bool shapeOf(const Entry& e, const GraphicsItem& it) {
        return e.kind == it.kind && e.x == it.x && e.y == it.y && e.w == it.w && e.h == it.h && e.radius == it.radius &&
               e.lineWidth == it.lineWidth && samePoints(e.points, it.points);
    }
    static bool viewOf(const Entry& e, const Matrix& m, const Clip& c) {
        return e.m.a == m.a && e.m.b == m.b && e.m.c == m.c && e.m.d == m.d && e.m.tx == m.tx && e.m.ty == m.ty &&
               e.clip.x0 == c.x0 && e.clip.y0 == c.y0 && e.clip.x1 == c.x1 && e.clip.y1 == c.y1;
    }
    static bool samePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
    }

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t generation_ = 0;
};

}  // namespace rt::render
