#pragma once
// Coverage of the shapes drawn, kept while a shape's geometry, matrix and clip stay the
// same (most shapes never move): a still shape is composited again from its recorded
// spans without its path being built, stepped and scanned anew.
#include <cstdint>
#include <functional>
#include <iterator>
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
        DIRECT,  // changed again since the last frame (it moves): paint it straight
    };

    // What is kept of an item's part: its recorded coverage, and its path in local
    // coordinates (kept while the item's geometry stays, for paths of pixel scale localScale).
    struct Slot {
        SpanRecord record;
        Path local;
        double localScale = -1;
    };

    // What to do with the coverage of the item's part under m and clip.
    Use lookup(const GraphicsItem& it, Part part, const Matrix& m, const Clip& clip, Slot*& out) {
        Entry& e = entries_[Key{&it, part}];
        const bool changedLastFrame = e.changed + 1 == generation_;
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
        e.changed = generation_;
        e.slot.record.clear();
        e.valid = !changedLastFrame;
        return e.valid ? RECORD : DIRECT;
    }

    // After each frame: forgets what was not drawn in the last few frames.
    void endFrame() {
        ++generation_;
        if (generation_ % 8 != 0) return;
        for (auto i = entries_.begin(); i != entries_.end();)
            i = generation_ - i->second.used > 8 ? entries_.erase(i) : std::next(i);
    }
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        const GraphicsItem* item;
        int part;
        bool operator==(const Key& o) const { return item == o.item && part == o.part; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.item) ^ static_cast<size_t>(k.part);
        }
    };
    struct Entry {
        bool known = false;  // the fields below describe what was last drawn
        bool valid = false;  // and the record holds its coverage
        std::uint64_t used = 0;
        std::uint64_t changed = ~std::uint64_t{0} - 1;  // the frame it last changed in
        GraphicsItem::Kind kind = GraphicsItem::RECT;
        double x = 0, y = 0, w = 0, h = 0, radius = 0, lineWidth = 0;
        std::vector<Point> points;
        Matrix m;
        Clip clip;
        Slot slot;
    };
    static bool shapeOf(const Entry& e, const GraphicsItem& it) {
        return e.kind == it.kind && e.x == it.x && e.y == it.y && e.w == it.w && e.h == it.h &&
               e.radius == it.radius && e.lineWidth == it.lineWidth && samePoints(e.points, it.points);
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
