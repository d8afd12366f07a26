#include "runtime/Graphics.h"

#include <algorithm>

#include "runtime/DisplayObject.h"
#include "runtime/Render.h"

namespace rt {

// ---- Graphics ---------------------------------------------------------------------------

Rect GraphicsItem::bounds() const {
    if (kind == POLYGON) {
        if (points.empty()) return {};
        double l = points[0].x, t = points[0].y, r = l, b = t;
        for (auto& p : points) {
            l = std::min(l, p.x);
            t = std::min(t, p.y);
            r = std::max(r, p.x);
            b = std::max(b, p.y);
        }
        return {l, t, r - l, b - t};
    }
    return {x, y, w, h};
}

bool GraphicsItem::contains(Point p) const {
    switch (kind) {
    case RECT:
    case ROUND_RECT:
    case BITMAP_RECT: return Rect{x, y, w, h}.contains(p.x, p.y);
    case ELLIPSE: {
        // Keeps the radii below from being zero in a division.
        if (w <= 0 || h <= 0) return false;
        // Offsets from the centre are divided by the radii, which turns the test into one against
        // the unit circle. For w = 20, h = 10 at the origin, the point (15, 5) gives dx = 0.5, dy
        // = 0 and is inside.
        double rx = w / 2, ry = h / 2, dx = (p.x - x - rx) / rx, dy = (p.y - y - ry) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case POLYGON: {
        bool in = false;
        // j trails i and starts at the last point, so the closing edge is tested too. With no
        // points the subtraction wraps, but the loop never runs.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point &a = points[i], &b = points[j];
            // Even-odd rule: each edge crossed to the right of the point flips the result. The
            // first condition holds only if the ends differ in y, so the division is never by
            // zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }
    }
    return false;
}

void Graphics::beginFill(Color rgb, double alpha) {
    // Adding 0.5 rounds to the nearest step: alpha 0.5 gives 128. Clamping keeps the value within
    // the eight bits it is shifted into.
    unsigned a = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    fill_ = (rgb & 0xFFFFFF) | (a << 24);
    hasFill_ = true;
    // A colour fill replaces a bitmap fill; otherwise drawRect would go on making BITMAP_RECT
    // items.
    bitmap_.reset();
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bmp) {
    bitmap_ = std::move(bmp);
    hasFill_ = true;
}

void Graphics::lineStyle(double width, Color rgb, double alpha) {
    unsigned a = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    lineWidth_ = width;
    line_ = (rgb & 0xFFFFFF) | (a << 24);
}

// The line style and the last colour stay; only the filling ends.
void Graphics::endFill() {
    hasFill_ = false;
    bitmap_.reset();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    GraphicsItem it;
    it.kind = bitmap_ ? GraphicsItem::BITMAP_RECT : GraphicsItem::RECT;
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    it.fill = fill_;
    it.hasFill = hasFill_;
    it.bitmap = bitmap_;
    it.line = line_;
    it.lineWidth = lineWidth_;
    items_.push_back(std::move(it));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    drawRect(x, y, w, h);
    // Under a bitmap fill the item stays a BITMAP_RECT and the radius is dropped.
    if (items_.back().kind == GraphicsItem::RECT) {
        items_.back().kind = GraphicsItem::ROUND_RECT;
        items_.back().radius = radius;
    }
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    drawRect(x, y, w, h);
    items_.back().kind = GraphicsItem::ELLIPSE;
    // Ellipses carry no bitmap, so what they keep is the last plain fill colour.
    items_.back().bitmap.reset();
}

void Graphics::drawPolygon(std::vector<Point> pts) {
    GraphicsItem it;
    it.kind = GraphicsItem::POLYGON;
    it.points = std::move(pts);
    it.fill = fill_;
    it.hasFill = hasFill_;
    it.line = line_;
    it.lineWidth = lineWidth_;
    items_.push_back(std::move(it));
}

Rect Graphics::bounds() const {
    Rect r;
    for (auto& it : items_) r = r.united(it.bounds());
    return r;
}

bool Graphics::contains(Point p) const {
    // Only geometry counts: an item is hit whether or not it has a fill, and whatever its alpha.
    return std::any_of(items_.begin(), items_.end(), [&](const GraphicsItem& it) { return it.contains(p); });
}

// Without data the rectangle is empty, so hitOwn finds no point inside.
Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, double(bitmapData->width()), double(bitmapData->height())};
}

}  // namespace rt
