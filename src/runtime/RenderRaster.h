#pragma once
// Rasteriser of the software renderer: filled paths with exact-area anti-aliasing,
// composited over a BitmapData through a paint (solid colour or sampled image).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/Render.h"

namespace rt::render {

// Pixel clip, right and bottom exclusive.
struct Clip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Clip intersected(const Clip& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The pixels whose centres lie inside r.
    static Clip covering(const Rect& r);
};

// Closed contours in target pixel space.
struct Path {
    std::vector<std::vector<Point>> contours;
    bool evenOdd = true;  // fills use even-odd; strokes use non-zero so that pieces unite
    void add(std::vector<Point> c) { contours.push_back(std::move(c)); }
    void transform(const Matrix& m);
    // This path under m, into out (whose buffers are reused).
    void transformInto(const Matrix& m, Path& out) const;
};

// Shapes in local coordinates, as contours. Segment counts follow the size on screen.
std::vector<Point> rectContour(double x, double y, double w, double h);
std::vector<Point> ellipseContour(double x, double y, double w, double h, double pixelScale);
std::vector<Point> roundRectContour(double x, double y, double w, double h, double r, double pixelScale);
// Outline of a closed shape: a ring between the grown and the shrunk shape (non-zero).
enum class ShapeKind { RECT, ELLIPSE, ROUND_RECT };
Path ringStroke(ShapeKind kind, double x, double y, double w, double h, double radius, double lineWidth,
                double pixelScale);
// Outline of a polygon: a band per edge and a round join per corner (non-zero).
Path polygonStroke(const std::vector<Point>& pts, double lineWidth, double pixelScale);
// How many target pixels one local unit spans (for segment counts and text sizes).
double pixelScaleOf(const Matrix& m);

inline std::uint32_t clampByte(double v) { return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<std::uint32_t>(v + 0.5); }

// cov * a rounded, for a coverage 0..1 and an opacity 0..255.
[[gnu::always_inline]] inline std::uint32_t opacityOf(float cov, float a) {
    return static_cast<std::uint32_t>(cov * a + 0.5f);
}

// Source-over onto an opaque pixel: srb = ((r << 16) | b) * a + 0x00800080, sg = g * a + 0x80,
// ia = 255 - a; red and blue share one multiply, each channel divided by 255 rounded.
[[gnu::always_inline]] inline Color overOpaquePixel(Color d, std::uint32_t srb, std::uint32_t sg, std::uint32_t ia) {
    std::uint32_t rb = (d & 0x00FF00FFu) * ia + srb;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t gg = ((d >> 8) & 0xFFu) * ia + sg;
    gg = ((gg + (gg >> 8)) >> 8) & 0xFFu;
    return 0xFF000000u | rb | (gg << 8);
}

// Source-over of a non-premultiplied colour with extra opacity a (0..255) onto dst.
[[gnu::always_inline]] inline void blend(Color& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                         std::uint32_t a) {
    if (a == 0) return;
    std::uint32_t da = dst >> 24;
    if (a == 255 || da == 0) {
        dst = (a << 24) | (r << 16) | (g << 8) | b;
        return;
    }
    std::uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
    if (da == 255) {
        dst = overOpaquePixel(dst, ((r << 16) | b) * a + 0x00800080u, g * a + 0x80u, 255 - a);
        return;
    }
    // Both translucent: out = src + dst * (1 - src alpha), then back to straight colour.
    std::uint32_t dw = da * (255 - a);   // dst weight, scaled by 255
    std::uint32_t oa255 = a * 255 + dw;  // out alpha, scaled by 255
    std::uint32_t orr = (r * a * 255 + dr * dw + oa255 / 2) / oa255;
    std::uint32_t og = (g * a * 255 + dg * dw + oa255 / 2) / oa255;
    std::uint32_t ob = (b * a * 255 + db * dw + oa255 / 2) / oa255;
    std::uint32_t oa = (oa255 + 127) / 255;
    dst = (oa << 24) | (orr << 16) | (og << 8) | ob;
}

// Source-over of one colour at opacity a (1..254) onto n opaque pixels: each channel
// d * (255 - a) + s * a, divided by 255 rounded, as blend() does.
void overOpaque(Color* p, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a);
// The same at an opacity of its own for each pixel, opacityOf(cov[i], a), four pixels at a
// time where the processor has it; returns how many pixels it did (the rest is the caller's).
int overOpaqueEach(Color* p, int n, const float* cov, std::uint32_t r, std::uint32_t g, std::uint32_t b, float a);

// The running sum of n cells (read four at a time: up to three past n), as coverages 0..1
// (even-odd or non-zero windings), into cov.
void rowCoverage(const float* cells, int n, bool evenOdd, float* cov);

// The cells of one fill: `rows` rows of `stride`, of which each row's lo..hi were touched
// by edges (hi < 0: none), for pixels 0..width - 1.
struct CellRows {
    float* cells;
    int stride, width, rows;
    const int* lo;
    const int* hi;
};

// Composites colour (r, g, b) at opacity a (0..255) onto opaque pixels (px the first of
// the cells' rows, pxStride apart, pxEnd past the last of the bitmap), each at the coverage
// of the running sum of its cell, as SolidPaint does; wider where the processor has it.
// Leaves the cells zero.
void overOpaqueCells(const CellRows& c, bool evenOdd, Color* px, int pxStride, const Color* pxEnd, std::uint32_t r,
                     std::uint32_t g, std::uint32_t b, float a);
// Keeps the compositing to the SSE2 kernels even where wider ones would run (for tests).
void keepToSse2(bool yes);

struct SolidPaint;

// Fills a path through a paint. A paint has
//   void run(Color* row, int y, int x, int n, float coverage)
//   void span(Color* row, int y, int x, int n, const float* coverage)
// that composite n pixels from column x of row y, of one coverage or of one each.
//
// Coverage is exact area: each edge adds, to the cells it crosses, the signed area it
// leaves to its right, so that a running sum along a row gives the winding of each pixel.
class Rasterizer {
public:
    template <class Paint> void fill(const Path& path, const Clip& clipIn, BitmapData& into, Paint& paint) {
        Clip clip = clipIn.intersected({0, 0, into.width(), into.height()});
        if (clip.empty()) return;
        Rect r;
        if (axisAlignedRect(path, r)) {
            fillRect(r, clip, into, paint);
            return;
        }
        if (!bounds(path)) return;
        Clip box = clip.intersected({static_cast<int>(std::floor(minX_)), static_cast<int>(std::floor(minY_)),
                                     static_cast<int>(std::ceil(maxX_)), static_cast<int>(std::ceil(maxY_))});
        if (box.empty()) return;
        const int w = box.x1 - box.x0, h = box.y1 - box.y0;
        // Edges held to the box touch cells w and w + 1; a row is read eight cells at a time.
        stride_ = w + 10;
        if (acc_.size() < static_cast<size_t>(stride_) * h) acc_.resize(static_cast<size_t>(stride_) * h, 0.f);
        if (cover_.size() < static_cast<size_t>(w) + 4) cover_.resize(static_cast<size_t>(w) + 4);
        if (rowLo_.size() < static_cast<size_t>(h)) {
            rowLo_.resize(h);
            rowHi_.resize(h);
        }
        std::fill(rowLo_.begin(), rowLo_.begin() + h, INT32_MAX);
        std::fill(rowHi_.begin(), rowHi_.begin() + h, -1);
        edges(path, box.x0, box.y0, w, h);
        if constexpr (std::is_same_v<Paint, SolidPaint>) {
            if (paint.opaqueBelow) {
                overOpaqueCells({acc_.data(), stride_, w, h, rowLo_.data(), rowHi_.data()}, path.evenOdd,
                                into.pixels().data() + static_cast<size_t>(box.y0) * into.width() + box.x0,
                                into.width(), into.pixels().data() + into.pixels().size(), paint.r, paint.g, paint.b,
                                paint.a);
                return;
            }
        }
        // Each row from its first to its last touched cell goes to the paint at once, a
        // coverage for each pixel (left and right of those the sum is zero); the cells are
        // left zero.
        for (int y = 0; y < h; ++y) {
            const int lo = rowLo_[y], hi = rowHi_[y];
            if (hi < 0) continue;  // no edge crosses this row
            float* a = acc_.data() + static_cast<size_t>(y) * stride_;
            const int n = std::min(hi, w - 1) - lo + 1;
            if (n > 0) {
                Color* row = into.pixels().data() + static_cast<size_t>(y + box.y0) * into.width();
                scanRow(a + lo, n, path.evenOdd, row, y + box.y0, box.x0 + lo, paint);
            }
            std::fill(a + lo, a + hi + 1, 0.f);
        }
    }

private:
    // Steps the path's edges, the box's top left at (x0, y0), into the cells.
    void edges(const Path& path, int x0, int y0, int w, int h);
    // Composites the n pixels of a row's touched cells (reading up to three cells past them).
    template <class Paint>
    void scanRow(const float* cells, int n, bool evenOdd, Color* row, int y, int x, Paint& paint) {
        rowCoverage(cells, n, evenOdd, cover_.data());
        paint.span(row, y, x, n, cover_.data());
    }
    // One edge in box coordinates, its x held to the box (what lies left of it covers the
    // whole row, what lies right of it nothing).
    void line(double x0, double y0, double x1, double y1, int w, int h);
    // The edge's share of the cells of each row it crosses, from row y0 down to y1 (0 <= y0 < y1 <= h).
    template <bool Hold>
    [[gnu::always_inline]] void steps(double x, double y0, double y1, double dxdy, double dir, int w);
    // One rectangle with sides along the axes: its exact coverage, row by row.
    static bool axisAlignedRect(const Path& path, Rect& out);
    template <class Paint> void fillRect(const Rect& r, const Clip& clip, BitmapData& into, Paint& paint) {
        double l = std::max(r.x, static_cast<double>(clip.x0)), t = std::max(r.y, static_cast<double>(clip.y0));
        double rr = std::min(r.right(), static_cast<double>(clip.x1));
        double bb = std::min(r.bottom(), static_cast<double>(clip.y1));
        if (!(rr > l && bb > t)) return;
        int x0 = static_cast<int>(std::floor(l)), x1 = static_cast<int>(std::ceil(rr));
        int y0 = static_cast<int>(std::floor(t)), y1 = static_cast<int>(std::ceil(bb));
        float left = static_cast<float>(std::min(rr, x0 + 1.0) - l);   // cover of the first column
        float right = static_cast<float>(rr - std::max(l, x1 - 1.0));  // and of the last
        for (int y = y0; y < y1; ++y) {
            float cy = static_cast<float>(std::min(bb, y + 1.0) - std::max(t, static_cast<double>(y)));
            if (cy <= 0.f) continue;
            Color* row = into.pixels().data() + static_cast<size_t>(y) * into.width();
            if (x1 - x0 == 1) {
                paint.run(row, y, x0, 1, cy * static_cast<float>(rr - l));
                continue;
            }
            paint.run(row, y, x0, 1, cy * left);
            if (x1 - x0 > 2) paint.run(row, y, x0 + 1, x1 - x0 - 2, cy);
            paint.run(row, y, x1 - 1, 1, cy * right);
        }
    }
    // The bounds of the path's points; false when it has no area to draw or a point is
    // not finite.
    bool bounds(const Path& path);

    std::vector<float> acc_;  // stride_ per row, kept zero between fills
    std::vector<float> cover_;
    std::vector<int> rowLo_, rowHi_;  // the cells each row's edges touched
    int stride_ = 0;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

// One colour at one opacity.
struct SolidPaint {
    std::uint32_t r, g, b;
    float a;                   // 0..255
    bool opaqueBelow = false;  // every pixel of the target is opaque
    SolidPaint(Color c, double alpha, bool opaqueTarget = false)
        : r((c >> 16) & 0xFF), g((c >> 8) & 0xFF), b(c & 0xFF),
          a(static_cast<float>((c >> 24) * std::clamp(alpha, 0.0, 1.0))), opaqueBelow(opaqueTarget) {}
    void run(Color* row, int, int x, int n, float cov) const {
        if (cov >= 1.f && a >= 255.f) {
            std::fill(row + x, row + x + n, 0xFF000000u | (r << 16) | (g << 8) | b);
            return;
        }
        std::uint32_t a8 = clampByte(cov * a);
        if (a8 == 0) return;
        Color* p = row + x;
        std::uint32_t all = 0xFF000000u;
        if (!opaqueBelow)
            for (int i = 0; i < n; ++i) all &= p[i];
        if ((all >> 24) != 255) {  // some pixel below is not opaque
            for (int i = 0; i < n; ++i) blend(p[i], r, g, b, a8);
            return;
        }
        overOpaque(p, n, r, g, b, a8);
    }
    void span(Color* row, int, int x, int n, const float* cov) const {
        const Color opaque = 0xFF000000u | (r << 16) | (g << 8) | b;
        if (opaqueBelow) {
            int i = overOpaqueEach(row + x, n, cov, r, g, b, a);
            for (; i < n; ++i) {
                std::uint32_t a8 = opacityOf(cov[i], a);
                if (a8 == 255) row[x + i] = opaque;
                else if (a8)
                    row[x + i] = overOpaquePixel(row[x + i], ((r << 16) | b) * a8 + 0x00800080u, g * a8 + 0x80u,
                                                 255 - a8);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            std::uint32_t a8 = opacityOf(cov[i], a);
            if (a8 == 255) row[x + i] = opaque;
            else if (a8) blend(row[x + i], r, g, b, a8);
        }
    }
};

// Premultiplied colour in 0..255 floats.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

// An ARGB image as a paint source.
struct ArgbSource {
    const Color* px;
    int w, h;
    Premul at(int x, int y) const {
        Color c = px[static_cast<size_t>(y) * w + x];
        float a = static_cast<float>(c >> 24) / 255.f;
        return {((c >> 16) & 0xFF) * a, ((c >> 8) & 0xFF) * a, (c & 0xFF) * a, a * 255.f};
    }
    Color straight(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// A coverage image tinted with one colour (text).
struct MaskSource {
    const std::uint8_t* px;
    int w, h;
    float r, g, b;
    Premul at(int x, int y) const {
        float a = px[static_cast<size_t>(y) * w + x] / 255.f;
        return {r * a, g * a, b * a, a * 255.f};
    }
    Color straight(int x, int y) const { return (static_cast<Color>(px[static_cast<size_t>(y) * w + x]) << 24) | rgb; }
    Color rgb;
};

// Samples a source through the inverse of its image -> target mapping.
template <class Source> struct ImagePaint {
    Source src;
    Matrix inv;   // target -> image pixels
    float alpha;  // 0..1
    bool smooth = false;
    bool repeat = false;

    int wrap(int v, int n) const {
        if (repeat) {
            v %= n;
            return v < 0 ? v + n : v;
        }
        return v < 0 ? 0 : v >= n ? n - 1 : v;
    }
    Premul sample(double u, double v) const {
        if (!smooth)
            return src.at(wrap(static_cast<int>(std::floor(u)), src.w), wrap(static_cast<int>(std::floor(v)), src.h));
        u -= 0.5;
        v -= 0.5;
        double fu = std::floor(u), fv = std::floor(v);
        float tx = static_cast<float>(u - fu), ty = static_cast<float>(v - fv);
        int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
        int xa = wrap(x0, src.w), xb = wrap(x0 + 1, src.w), ya = wrap(y0, src.h), yb = wrap(y0 + 1, src.h);
        Premul p00 = src.at(xa, ya), p10 = src.at(xb, ya), p01 = src.at(xa, yb), p11 = src.at(xb, yb);
        auto mix = [&](float a, float b, float c, float d) {
            return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
        };
        return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
                mix(p00.a, p10.a, p01.a, p11.a)};
    }
    void pixel(Color& d, double px, double py, float k) const {
        Premul p = sample(inv.a * px + inv.c * py + inv.tx, inv.b * px + inv.d * py + inv.ty);
        if (p.a <= 0.f) return;
        float un = 255.f / p.a;
        blend(d, clampByte(p.r * un), clampByte(p.g * un), clampByte(p.b * un), clampByte(p.a * k));
    }
    void run(Color* row, int y, int x, int n, float cov) const {
        for (int i = 0; i < n; ++i) pixel(row[x + i], x + i + 0.5, y + 0.5, cov * alpha);
    }
    void span(Color* row, int y, int x, int n, const float* cov) const {
        for (int i = 0; i < n; ++i)
            if (cov[i] > 0.f) pixel(row[x + i], x + i + 0.5, y + 0.5, cov[i] * alpha);
    }
};

// Text (a coverage image k / 256 opaque) over opaque pixels, its top left at (ox, oy), within
// clip (inside the bitmap and the image), four pixels at a time where the processor has it.
void blitTextOverOpaque(const MaskSource& src, int ox, int oy, std::uint32_t k, const Clip& clip, BitmapData& into);

// Copies an image one pixel to one pixel, its top left at (ox, oy), with an opacity.
template <class Source>
void blit(const Source& src, int ox, int oy, double alpha, const Clip& clipIn, BitmapData& into,
          bool opaqueBelow = false) {
    Clip clip = clipIn.intersected({0, 0, into.width(), into.height()}).intersected({ox, oy, ox + src.w, oy + src.h});
    if (clip.empty()) return;
    const auto k = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));  // in 1/256
    if constexpr (std::is_same_v<Source, MaskSource>) {
        if (opaqueBelow) {
            blitTextOverOpaque(src, ox, oy, k, clip, into);
            return;
        }
    }
    for (int y = clip.y0; y < clip.y1; ++y) {
        Color* row = into.pixels().data() + static_cast<size_t>(y) * into.width();
        for (int x = clip.x0; x < clip.x1; ++x) {
            Color c = src.straight(x - ox, y - oy);
            std::uint32_t a = ((c >> 24) * k) >> 8;
            if (a) blend(row[x], (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, a);
        }
    }
}

}  // namespace rt::render
