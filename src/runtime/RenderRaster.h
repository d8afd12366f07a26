#pragma once
// Rasteriser of the software renderer: filled paths with exact-area anti-aliasing,
// composited over a BitmapData through a paint (solid colour or sampled image).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

inline std::uint32_t clampByte(double v) {
    return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<std::uint32_t>(v + 0.5);
}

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
    std::uint32_t dw = da * (255 - a);  // dst weight, scaled by 255
    std::uint32_t oa255 = a * 255 + dw;  // out alpha, scaled by 255
    std::uint32_t orr = (r * a * 255 + dr * dw + oa255 / 2) / oa255;
    std::uint32_t og = (g * a * 255 + dg * dw + oa255 / 2) / oa255;
    std::uint32_t ob = (b * a * 255 + db * dw + oa255 / 2) / oa255;
    std::uint32_t oa = (oa255 + 127) / 255;
    dst = (oa << 24) | (orr << 16) | (og << 8) | ob;
}

// Source-over of one colour at opacity a (1..254) onto n opaque pixels: each channel
// d * (255 - a) + s * a, divided by 255 rounded, as blend() does.
inline void overOpaque(Color* p, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    const std::uint32_t srb = ((r << 16) | b) * a + 0x00800080u, sg = g * a + 0x80u;
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i via = _mm_set1_epi16(static_cast<short>(ia));
    const __m128i src = _mm_setr_epi16(static_cast<short>(b * a + 0x80), static_cast<short>(g * a + 0x80),
                                       static_cast<short>(r * a + 0x80), static_cast<short>(255 * a + 0x80),
                                       static_cast<short>(b * a + 0x80), static_cast<short>(g * a + 0x80),
                                       static_cast<short>(r * a + 0x80), static_cast<short>(255 * a + 0x80));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), via), src);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), via), src);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }
#endif
    for (; i < n; ++i) p[i] = overOpaquePixel(p[i], srb, sg, ia);
}

#if defined(__SSE2__)
// Source-over of one colour onto four opaque pixels at a coverage each, in 16-bit lanes, as
// overOpaquePixel does with opacityOf.
class OverFour {
public:
    OverFour(std::uint32_t r, std::uint32_t g, std::uint32_t b, float a)
        : colour_(_mm_setr_epi16(static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 255,
                                 static_cast<short>(b), static_cast<short>(g), static_cast<short>(r), 255)),
          solid_(_mm_set1_epi32(static_cast<int>(0xFF000000u | (r << 16) | (g << 8) | b))), a_(_mm_set1_ps(a)) {}
    void operator()(Color* p, __m128 cov) const {
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), bias = _mm_set1_epi16(0x80);
        __m128i o = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(cov, a_), _mm_set1_ps(0.5f)));
        o = _mm_packs_epi32(o, o);  // the four opacities in 16 bits, twice
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(o, zero)) == 0xFFFF) return;
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(o, full)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p), solid_);
            return;
        }
        o = _mm_unpacklo_epi16(o, o);  // o0 o0 o1 o1 o2 o2 o3 o3
        const __m128i olo = _mm_unpacklo_epi32(o, o), ohi = _mm_unpackhi_epi32(o, o);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, olo)),
                                   _mm_add_epi16(_mm_mullo_epi16(colour_, olo), bias));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, ohi)),
                                   _mm_add_epi16(_mm_mullo_epi16(colour_, ohi), bias));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
    }

private:
    __m128i colour_, solid_;
    __m128 a_;
};
#endif

// An even-odd winding c (not negative) as a coverage: c where it is 0..1.
inline double evenOddCover(double c) {
    if (c <= 1) return c;
    c = c <= 2 ? c : std::fmod(c, 2.0);  // one overlap needs no fmod
    return c > 1 ? 2 - c : c;
}

// The running sum along a row of cells, four cells at a time, as coverages 0..1.
template <bool EvenOdd> class RowSum {
public:
#if defined(__SSE2__)
    // The coverages after each of the four cells, in double (the sums of the cells' floats
    // are exact there, so the order of the adding does not matter).
    __m128 next(const float* a) {
        const __m128 v = _mm_loadu_ps(a);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(v), _mm_setzero_si128())) == 0xFFFF)
            return last_;  // no edge: the coverage so far
        // Sums within the four first, then the carry: one add in the chain.
        __m128d lo = _mm_cvtps_pd(v), hi = _mm_cvtps_pd(_mm_movehl_ps(v, v));
        lo = _mm_add_pd(lo, shifted(lo));
        hi = _mm_add_pd(hi, shifted(hi));
        hi = _mm_add_pd(hi, _mm_unpackhi_pd(lo, lo));
        lo = _mm_add_pd(lo, carry_);
        hi = _mm_add_pd(hi, carry_);
        carry_ = _mm_unpackhi_pd(hi, hi);
        const __m128 c = _mm_movelh_ps(_mm_cvtpd_ps(of(lo)), _mm_cvtpd_ps(of(hi)));
        last_ = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3));
        return c;
    }
    void next(const float* a, float* out) { _mm_storeu_ps(out, next(a)); }

private:
    static __m128d shifted(__m128d v) { return _mm_castsi128_pd(_mm_slli_si128(_mm_castpd_si128(v), 8)); }
    static __m128d of(__m128d sum) {
        const __m128d one = _mm_set1_pd(1.0), two = _mm_set1_pd(2.0);
        __m128d c = _mm_andnot_pd(_mm_set1_pd(-0.0), sum);
        if (EvenOdd && _mm_movemask_pd(_mm_cmpgt_pd(c, two))) {
            double h[2];
            _mm_storeu_pd(h, c);
            for (double& e : h) e = evenOddCover(e);
            c = _mm_loadu_pd(h);
        } else if (EvenOdd) {
            const __m128d over = _mm_cmpgt_pd(c, one);  // one overlap
            c = _mm_or_pd(_mm_andnot_pd(over, c), _mm_and_pd(over, _mm_sub_pd(two, c)));
        }
        c = _mm_min_pd(c, one);
        return _mm_and_pd(c, _mm_cmpge_pd(c, _mm_set1_pd(1e-4)));  // below 1e-4: none
    }
    __m128d carry_ = _mm_setzero_pd();
    __m128 last_ = _mm_setzero_ps();  // the coverage so far, four times
#else
    void next(const float* a, float* out) {
        for (int k = 0; k < 4; ++k) {
            sum_ += a[k];
            double c = std::fabs(sum_);
            if (EvenOdd) c = evenOddCover(c);
            out[k] = c >= 1 ? 1.f : c < 1e-4 ? 0.f : static_cast<float>(c);
        }
    }

private:
    double sum_ = 0;
#endif
};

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
                if (path.evenOdd) scanRow<true>(a + lo, n, row, y + box.y0, box.x0 + lo, paint);
                else scanRow<false>(a + lo, n, row, y + box.y0, box.x0 + lo, paint);
            }
            std::fill(a + lo, a + hi + 1, 0.f);
        }
    }

private:
    // Steps the path's edges, the box's top left at (x0, y0), into the cells.
    void edges(const Path& path, int x0, int y0, int w, int h);
    // Composites the n pixels of a row's touched cells a (reading up to seven cells past them).
    template <bool EvenOdd, class Paint>
    void scanRow(const float* a, int n, Color* row, int y, int x, Paint& paint) {
        RowSum<EvenOdd> sum;
        float* cov = cover_.data();
        for (int i = 0; i < n; i += 4) sum.next(a + i, cov + i);
        paint.span(row, y, x, n, cov);
    }
    // One edge in box coordinates; x is held to the box (what lies left of it covers
    // the whole row, what lies right of it nothing).
    [[gnu::always_inline]] void line(double x0, double y0, double x1, double y1, int w, int h) {
        if (y0 == y1) return;
        double dir = 1;
        if (y0 > y1) {
            std::swap(x0, x1);
            std::swap(y0, y1);
            dir = -1;
        }
        double dxdy = (x1 - x0) / (y1 - y0);
        if (!std::isfinite(dxdy)) return;
        double x = x0;
        if (y0 < 0) {
            x -= y0 * dxdy;
            y0 = 0;
        }
        y1 = std::min(y1, static_cast<double>(h));
        // An edge within the box's columns (as every edge is unless the clip cuts the
        // shape) needs no holding to the box.
        if (std::min(x0, x1) >= 0 && std::max(x0, x1) <= w) steps<false>(x, y0, y1, dxdy, dir, w, h);
        else steps<true>(x, y0, y1, dxdy, dir, w, h);
    }
    template <bool Hold>
    [[gnu::always_inline]] void steps(double x, double y0, double y1, double dxdy, double dir, int w, int h) {
        const double right = w;
        const double across = 1 / std::fabs(dxdy);  // 1 / (xb - xa) of a whole row
        // In locals: the stores to the rows' spans could otherwise change the members.
        float* const cells = acc_.data();
        int* const rowLo = rowLo_.data();
        int* const rowHi = rowHi_.data();
        const size_t stride = static_cast<size_t>(stride_);
        for (int y = static_cast<int>(y0); y < h && y < y1; ++y) {
            double dy = std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0);
            double xnext = x + dxdy * dy;
            if (Hold && !std::isfinite(xnext)) return;
            double d = dy * dir;
            double xa = std::min(x, xnext), xb = std::max(x, xnext);
            if (Hold) {
                xa = std::clamp(xa, 0.0, right);
                xb = std::clamp(xb, 0.0, right);
            } else {
                xa = std::max(xa, 0.0);  // against rounding
                xb = std::min(xb, right);
            }
            float* a = cells + static_cast<size_t>(y) * stride;
            // xa and xb are not negative: truncation is the floor.
            int ia = static_cast<int>(xa);
            double fa = ia;
            int ib = static_cast<int>(xb);
            ib += ib < xb;
            rowLo[y] = std::min(rowLo[y], ia);
            rowHi[y] = std::max(rowHi[y], std::max(ib, ia + 1));
            if (ib <= ia + 1) {
                double mid = 0.5 * (xa + xb) - fa;
                a[ia] += static_cast<float>(d - d * mid);
                a[ia + 1] += static_cast<float>(d * mid);
            } else {
                double s = !Hold && dy == 1 ? across : 1 / (xb - xa);
                double fx0 = xa - fa;
                double a0 = 0.5 * s * (1 - fx0) * (1 - fx0);
                double fx1 = xb - ib + 1;
                double am = 0.5 * s * fx1 * fx1;
                a[ia] += static_cast<float>(d * a0);
                if (ib == ia + 2) {
                    a[ia + 1] += static_cast<float>(d * (1 - a0 - am));
                } else {
                    double a1 = s * (1.5 - fx0);
                    a[ia + 1] += static_cast<float>(d * (a1 - a0));
                    for (int i = ia + 2; i < ib - 1; ++i) a[i] += static_cast<float>(d * s);
                    double a2 = a1 + (ib - ia - 3) * s;
                    a[ib - 1] += static_cast<float>(d * (1 - a2 - am));
                }
                a[ib] += static_cast<float>(d * am);
            }
            x = xnext;
        }
    }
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
    float a;  // 0..255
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
            int i = overOpaqueEach(row + x, n, cov);
            for (; i < n; ++i) {
                std::uint32_t a8 = opacityOf(cov[i], a);
                if (a8 == 255) row[x + i] = opaque;
                else if (a8) row[x + i] = overOpaquePixel(row[x + i], ((r << 16) | b) * a8 + 0x00800080u, g * a8 + 0x80u, 255 - a8);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            std::uint32_t a8 = opacityOf(cov[i], a);
            if (a8 == 255) row[x + i] = opaque;
            else if (a8) blend(row[x + i], r, g, b, a8);
        }
    }

private:
    // Source-over onto opaque pixels at an opacity of its own for each, four at a time, as
    // overOpaquePixel does; returns how many pixels it did.
    int overOpaqueEach(Color* p, int n, const float* cov) const {
        int i = 0;
#if defined(__SSE2__)
        const OverFour over(r, g, b, a);
        for (; i + 4 <= n; i += 4) over(p + i, _mm_loadu_ps(cov + i));
#endif
        (void)p, (void)cov, (void)n;
        return i;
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
    Color straight(int x, int y) const {
        return (static_cast<Color>(px[static_cast<size_t>(y) * w + x]) << 24) | rgb;
    }
    Color rgb;
};

// Samples a source through the inverse of its image -> target mapping.
template <class Source> struct ImagePaint {
    Source src;
    Matrix inv;  // target -> image pixels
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
        if (!smooth) return src.at(wrap(static_cast<int>(std::floor(u)), src.w),
                                   wrap(static_cast<int>(std::floor(v)), src.h));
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
        return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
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

#if defined(__SSE2__)
// Row y of text blitted from column x0 up to x1, four pixels at a time at opacities k / 256
// of the mask's; returns the column it stopped at.
inline int textOverOpaque(const MaskSource& src, int ox, int oy, std::uint32_t k, int y, int x0, int x1, Color* row,
                          const OverFour& over) {
    const std::uint8_t* cov = src.px + static_cast<size_t>(y - oy) * src.w;
    const __m128i scale = _mm_set1_epi16(static_cast<short>(k)), zero = _mm_setzero_si128();
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
        std::uint32_t four;
        std::memcpy(&four, cov + (x - ox), 4);
        if (four == 0) continue;
        __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        c = _mm_unpacklo_epi16(_mm_srli_epi16(_mm_mullo_epi16(c, scale), 8), zero);
        over(row + x, _mm_cvtepi32_ps(c));
    }
    return x;
}
#endif

// Copies an image one pixel to one pixel, its top left at (ox, oy), with an opacity; text
// over opaque pixels four pixels at a time.
template <class Source>
void blit(const Source& src, int ox, int oy, double alpha, const Clip& clipIn, BitmapData& into,
          bool opaqueBelow = false) {
    Clip clip = clipIn.intersected({0, 0, into.width(), into.height()}).intersected({ox, oy, ox + src.w, oy + src.h});
    if (clip.empty()) return;
    const auto k = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));  // in 1/256
#if defined(__SSE2__)
    std::optional<OverFour> over;  // text over opaque pixels
    if constexpr (std::is_same_v<Source, MaskSource>)
        if (opaqueBelow) over.emplace((src.rgb >> 16) & 0xFF, (src.rgb >> 8) & 0xFF, src.rgb & 0xFF, 1.f);
#endif
    for (int y = clip.y0; y < clip.y1; ++y) {
        Color* row = into.pixels().data() + static_cast<size_t>(y) * into.width();
        int x = clip.x0;
#if defined(__SSE2__)
        if constexpr (std::is_same_v<Source, MaskSource>)
            if (over) x = textOverOpaque(src, ox, oy, k, y, clip.x0, clip.x1, row, *over);
#endif
        for (; x < clip.x1; ++x) {
            Color c = src.straight(x - ox, y - oy);
            std::uint32_t a = ((c >> 24) * k) >> 8;
            if (a) blend(row[x], (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, a);
        }
    }
}

}  // namespace rt::render
