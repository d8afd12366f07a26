#include "runtime/RenderRaster.h"

#include <cassert>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

// Functions compiled twice, for AVX2 and for any x86-64, chosen at load time (GCC; clang links
// such clones only where every declaration carries them, so it builds the one default version).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define RT_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define RT_AVX2_CLONES
#endif

namespace rt::render {

namespace {

int toPixel(double v) { return static_cast<int>(std::clamp(v, -1.0e7, 1.0e7)); }

// Enough segments that the chord strays under a quarter pixel from the curve.
int segmentsFor(double radiusPx) {
    // A chord over an angle of 2 pi / n strays about r * pi^2 / (2 n^2), which is a quarter at n =
    // pi * sqrt(2 r). A radius of 50 gives 31.4, so 32 segments.
    double n = std::ceil(M_PI * std::sqrt(2.0 * std::clamp(radiusPx, 0.0, 1.0e4)));
    // Rounded up to a multiple of four: an ellipse then has points at its four extremes, and a
    // rounded rectangle can take a quarter of the count per corner. The cap of 256 takes over from
    // a radius of about 3300 pixels.
    return std::clamp((static_cast<int>(n) + 3) / 4 * 4, 8, 256);
}

// Shoelace sum, positive for contours that run clockwise with y pointing down: (0,0) (2,0) (2,1)
// (0,1) gives 4 / 2 = 2. An empty contour gives 0.
double signedArea(const std::vector<Point>& c) {
    double s = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % n];
        s += p.x * q.y - q.x * p.y;
    }
    return s / 2;
}

// Pieces that unite under the non-zero rule must wind the same way, or their overlaps would cancel
// to a hole. A contour of zero area stays as it is.
void orientPositive(std::vector<Point>& c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
}

std::vector<Point> shapeContour(ShapeKind kind, double x, double y, double w, double h, double r, double pixelScale) {
    switch (kind) {
    case ShapeKind::ELLIPSE: return ellipseContour(x, y, w, h, pixelScale);
    case ShapeKind::ROUND_RECT: return roundRectContour(x, y, w, h, r, pixelScale);
    case ShapeKind::RECT: break;
    }
    return rectContour(x, y, w, h);
}

}  // namespace

namespace {

// An even-odd winding c (not negative) as a coverage: c where it is 0..1.
inline double evenOddCover(double c) {
    if (c <= 1) return c;
    c = c <= 2 ? c : std::fmod(c, 2.0);  // one overlap needs no fmod
    return c > 1 ? 2 - c : c;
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

// Row y of text blitted from column x0 up to x1, four pixels at a time at opacities k / 256
// of the mask's; returns the column it stopped at.
int textOverOpaque(const MaskSource& src, int ox, int oy, std::uint32_t k, int y, int x0, int x1, Color* row,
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

// The area of the right triangle an edge leaves in a column it runs `run` across, rising
// `slope` of the row's height for each unit it runs.
[[gnu::always_inline]] inline double triangleArea(double run, double slope) { return 0.5 * slope * run * run; }

// The area an edge leaves across the whole column after the one it enters at `enter`
// (0..1 of that column): a trapezoid of width one, its sides slope * (1 - enter) and
// slope * (2 - enter) high.
[[gnu::always_inline]] inline double trapezoidArea(double enter, double slope) { return slope * (1.5 - enter); }

// How far an area may stray past 0..1 by rounding.
[[maybe_unused]] constexpr double ROUNDING = 1e-9;

// The scalar end of a row: the coverages c of the last pixels.
void overOpaqueTail(const float* c, int n, Color* px, std::uint32_t r, std::uint32_t g, std::uint32_t b, float a) {
    const Color solid = 0xFF000000u | (r << 16) | (g << 8) | b;
    for (int i = 0; i < n; ++i) {
        // Opacity 0 leaves the pixel alone and 255 stores the colour outright; only 1 to 254 need
        // the blend. Half coverage at opacity 255 gives 127.5 + 0.5, so 128.
        std::uint32_t a8 = opacityOf(c[i], a);
        if (a8 == 255) px[i] = solid;
        else if (a8) px[i] = overOpaquePixel(px[i], ((r << 16) | b) * a8 + 0x00800080u, g * a8 + 0x80u, 255 - a8);
    }
}

// A row of the cells and its pixels: n of them to composite (none when no edge crosses
// the row), `touched` to clear.
struct CellRow {
    float* cells;
    Color* px;
    int n, touched;
};

// Starts cells and pixels at the first touched column, as the sum is zero left of it. Edges held
// to the right side touch cells beyond the last pixel, so the two counts differ: width 10 with
// cells 3..11 touched gives 7 pixels to composite but 9 cells to clear.
CellRow rowOf(const CellRows& rows, Color* out, int outStride, int y) {
    const int first = rows.lo[y], last = rows.hi[y];
    // Must come before the arithmetic below: an untouched row keeps the fill's starting value
    // INT32_MAX in lo.
    if (last < 0) return {rows.cells, out, 0, 0};
    return {rows.cells + static_cast<size_t>(y) * rows.stride + first, out + static_cast<size_t>(y) * outStride + first,
            std::min(last, rows.width - 1) - first + 1, last - first + 1};
}

#if !defined(__SSE2__)
template <bool EvenOdd>
void overOpaqueCells1(const CellRows& rows, Color* out, int outStride, std::uint32_t r, std::uint32_t g,
                      std::uint32_t b, float a) {
    for (int y = 0; y < rows.rows; ++y) {
        const CellRow row = rowOf(rows, out, outStride, y);
        RowSum<EvenOdd> sum;
        float t[4];
        // The last step may read up to three cells past the row's pixels; the spare cells at the
        // end of each stride make room for that.
        for (int i = 0; i < row.n; i += 4) {
            sum.next(row.cells + i, t);
            overOpaqueTail(t, std::min(4, row.n - i), row.px + i, r, g, b, a);
        }
        std::fill(row.cells, row.cells + row.touched, 0.f);
    }
}
#else
// Four cells at a time: their sums two at a time in double (the sums of the cells' floats
// are exact there, so the order of the adding does not matter), the pixels in 16-bit lanes.
template <bool EvenOdd>
void overOpaqueCells4(const CellRows& rows, Color* out, int outStride, std::uint32_t r, std::uint32_t g,
                      std::uint32_t b, float a) {
    // The colour constants are set up once for the whole fill, not per row.
    const OverFour over(r, g, b, a);
    for (int y = 0; y < rows.rows; ++y) {
        const CellRow row = rowOf(rows, out, outStride, y);
        RowSum<EvenOdd> sum;
        for (int i = 0; i < row.n; i += 4) {
            const __m128 c = sum.next(row.cells + i);
            // The four-wide blend stores all four pixels, which here would reach past the row's
            // last one, so the rest goes through the scalar tail.
            if (i + 4 > row.n) {
                float t[4];
                _mm_storeu_ps(t, c);
                overOpaqueTail(t, row.n - i, row.px + i, r, g, b, a);
                break;
            }
            over(row.px + i, c);
        }
        // Clears all touched cells, including those right of the last pixel, which the loop may
        // not have read.
        std::fill(row.cells, row.cells + row.touched, 0.f);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
#define CATGAME_AVX2 1
// The coverages of eight sums (lo the first four), as floats. (What is under 1e-4, cleared
// elsewhere, makes no opacity here.)
[[gnu::target("avx2")]] inline __m256 both(__m128 lo, __m128 hi) {
    return _mm256_insertf128_ps(_mm256_castps128_ps256(lo), hi, 1);
}

// Non-zero takes the size of the sum, at most 1. Even-odd folds it back and forth between 0 and 1,
// so that a second layer takes away what the first gave.
template <bool EvenOdd> [[gnu::target("avx2")]] __m256 cover8(__m256d lo, __m256d hi) {
    if (!EvenOdd) {
        const __m256 c = both(_mm256_cvtpd_ps(lo), _mm256_cvtpd_ps(hi));
        return _mm256_min_ps(_mm256_andnot_ps(_mm256_set1_ps(-0.f), c), _mm256_set1_ps(1.f));
    }
    const __m256d one = _mm256_set1_pd(1.0), two = _mm256_set1_pd(2.0), sign = _mm256_set1_pd(-0.0);
    __m256d l = _mm256_andnot_pd(sign, lo), h = _mm256_andnot_pd(sign, hi);
    // One sum above 2 sends all eight through the scalar fold: 3.4 becomes 1.4 by fmod, then 0.6.
    if (_mm256_movemask_pd(_mm256_or_pd(_mm256_cmp_pd(l, two, _CMP_GT_OQ), _mm256_cmp_pd(h, two, _CMP_GT_OQ)))) {
        double e[8];
        _mm256_storeu_pd(e, l);
        _mm256_storeu_pd(e + 4, h);
        for (double& v : e) v = evenOddCover(v);
        return both(_mm256_cvtpd_ps(_mm256_loadu_pd(e)), _mm256_cvtpd_ps(_mm256_loadu_pd(e + 4)));
    }
    // At most one overlap, without a branch (sums a rounding over one are common).
    l = _mm256_blendv_pd(l, _mm256_sub_pd(two, l), _mm256_cmp_pd(l, one, _CMP_GT_OQ));
    // A sum of 1.25 is one layer and a quarter of a second, so it covers 0.75.
    h = _mm256_blendv_pd(h, _mm256_sub_pd(two, h), _mm256_cmp_pd(h, one, _CMP_GT_OQ));
    return both(_mm256_cvtpd_ps(l), _mm256_cvtpd_ps(h));
}

// Sums of four doubles along the vector.
[[gnu::target("avx2")]] inline __m256d prefix4(__m256d x) {
    // Adds the vector moved up one lane with zero let in: 1 2 3 4 becomes 1 3 5 7.
    x = _mm256_add_pd(x, _mm256_blend_pd(_mm256_permute4x64_pd(x, _MM_SHUFFLE(2, 1, 0, 0)), _mm256_setzero_pd(), 1));
    // Then adds the lower half to the upper: 1 3 5 7 becomes 1 3 6 10.
    return _mm256_add_pd(x, _mm256_permute2f128_pd(x, x, 0x08));
}

// Eight pixels, or those of them in `in` (as they were, d, in the others when all eight lie
// in the bitmap: a masked store is slow).
[[gnu::target("avx2")]] inline void put8(Color* px, __m256i v, __m256i d, bool whole, bool inside, __m256i in) {
    // The masked store is left for the end of the bitmap, where a full store would write past its
    // last pixel.
    if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), v);
    else if (inside) _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), _mm256_blendv_epi8(d, v, in));
    else _mm256_maskstore_epi32(reinterpret_cast<int*>(px), in, v);
}

// Eight opaque pixels d under a colour: each channel d * inv + src (src the colour's channel
// at its opacity, plus 0x80), divided by 255 rounded.
[[gnu::target("avx2")]] inline __m256i over8(__m256i d, __m256i invLo, __m256i invHi, __m256i srcLo, __m256i srcHi) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), invLo), srcLo);
    __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), invHi), srcHi);
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
    return _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Eight opacities (0..255, each the low byte of its 32-bit lane) in the four 16-bit lanes of
// their pixels, as the pixels unpack: in each half, the first two pixels' (lo) and the last two's (hi).
[[gnu::target("avx2")]] inline void spreadOpacities(__m256i o, __m256i& lo, __m256i& hi) {
    const char z = static_cast<char>(0x80);                                                    // a zero byte
    const __m256i spreadLo = _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 4, z, 4, z, 4, z, 4, z,  //
                                              0, z, 0, z, 0, z, 0, z, 4, z, 4, z, 4, z, 4, z);
    const __m256i spreadHi = _mm256_setr_epi8(8, z, 8, z, 8, z, 8, z, 12, z, 12, z, 12, z, 12, z,  //
                                              8, z, 8, z, 8, z, 8, z, 12, z, 12, z, 12, z, 12, z);
    lo = _mm256_shuffle_epi8(o, spreadLo);
    hi = _mm256_shuffle_epi8(o, spreadHi);
}

// Row y of text blitted from column x0 up to x1, eight pixels at a time, as textOverOpaque
// does; returns the column it stopped at.
[[gnu::target("avx2")]] int textOverOpaque8(const MaskSource& src, int ox, int oy, std::uint32_t k, int y, int x0,
                                            int x1, Color* row) {
    const std::uint8_t* cov = src.px + static_cast<size_t>(y - oy) * src.w;
    const __m256i full = _mm256_set1_epi16(255), bias = _mm256_set1_epi16(0x80);
    const auto sr = static_cast<short>((src.rgb >> 16) & 0xFF), sg = static_cast<short>((src.rgb >> 8) & 0xFF),
               sb = static_cast<short>(src.rgb & 0xFF);
    const __m256i colour = _mm256_setr_epi16(sb, sg, sr, 255, sb, sg, sr, 255, sb, sg, sr, 255, sb, sg, sr, 255);
    const __m256i solid = _mm256_set1_epi32(static_cast<int>(0xFF000000u | src.rgb));
    const __m256i scale = _mm256_set1_epi32(static_cast<int>(k));
    int x = x0;
    for (; x + 8 <= x1; x += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, cov + (x - ox), 8);
        if (eight == 0) continue;
        const __m256i m = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
        const __m256i o = _mm256_srli_epi32(_mm256_mullo_epi32(m, scale), 8);
        auto* at = reinterpret_cast<__m256i*>(row + x);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(o, _mm256_set1_epi32(255))) == -1) {
            _mm256_storeu_si256(at, solid);
            continue;
        }
        __m256i olo, ohi;
        spreadOpacities(o, olo, ohi);
        const __m256i srcLo = _mm256_add_epi16(_mm256_mullo_epi16(colour, olo), bias);
        const __m256i srcHi = _mm256_add_epi16(_mm256_mullo_epi16(colour, ohi), bias);
        _mm256_storeu_si256(at, over8(_mm256_loadu_si256(at), _mm256_sub_epi16(full, olo), _mm256_sub_epi16(full, ohi),
                                      srcLo, srcHi));
    }
    return x;
}

// The same eight cells at a time.
template <bool EvenOdd>
[[gnu::target("avx2")]] void overOpaqueCells8(const CellRows& rows, Color* out, int outStride, const Color* pxEnd,
                                              std::uint32_t r, std::uint32_t g, std::uint32_t b, float a) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255), bias = _mm256_set1_epi16(0x80);
    const auto sr = static_cast<short>(r), sg = static_cast<short>(g), sb = static_cast<short>(b);
    const __m256i colour = _mm256_setr_epi16(sb, sg, sr, 255, sb, sg, sr, 255, sb, sg, sr, 255, sb, sg, sr, 255);
    const __m256i solid = _mm256_set1_epi32(static_cast<int>(0xFF000000u | (r << 16) | (g << 8) | b));
    const __m256 va = _mm256_set1_ps(a), half = _mm256_set1_ps(0.5f);
    const __m256i seventh = _mm256_set1_epi32(7), lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const bool canBeSolid = a + 0.5f >= 255.f;  // the most opacity there is: coverage 1
    const CellRows held = rows;                 // in locals: the stores to cells and pixels could otherwise change rows
    for (int y = 0; y < held.rows; ++y) {
        const CellRow row = rowOf(held, out, outStride, y);
        float* cells = row.cells;
        Color* px = row.px;
        const int n = row.n;
        __m256d carry = _mm256_setzero_pd();
        __m256 c = _mm256_setzero_ps();
        // The opacities of the last eight pixels as the blend takes them; `flat` when they
        // had no edge (so that eight more without one have the same).
        bool flat = false;
        int kind = 0;  // 0: none, 1: solid, 2: blend
        __m256i invLo = zero, invHi = zero, srcLo = zero, srcHi = zero;
        for (int i = 0; i < n; i += 8) {
            const __m256 v = _mm256_loadu_ps(cells + i);
            const bool edge = !_mm256_testz_si256(_mm256_castps_si256(v), _mm256_castps_si256(v));
            if (edge) {
                __m256d lo = prefix4(_mm256_cvtps_pd(_mm_loadu_ps(cells + i)));
                __m256d hi = prefix4(_mm256_cvtps_pd(_mm_loadu_ps(cells + i + 4)));
                _mm256_storeu_ps(cells + i, _mm256_setzero_ps());
                hi = _mm256_add_pd(hi, _mm256_permute4x64_pd(lo, _MM_SHUFFLE(3, 3, 3, 3)));
                lo = _mm256_add_pd(lo, carry);
                hi = _mm256_add_pd(hi, carry);
                carry = _mm256_permute4x64_pd(hi, _MM_SHUFFLE(3, 3, 3, 3));
                c = cover8<EvenOdd>(lo, hi);
            } else if (!flat) {
                c = _mm256_permutevar8x32_ps(c, seventh);  // no edge: the coverage so far
            }
            if (edge || !flat) {
                __m256i o = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(c, va), half));
                kind = !edge && _mm256_movemask_epi8(_mm256_cmpeq_epi32(o, zero)) == -1 ? 0  // in holes
                       : canBeSolid && _mm256_movemask_epi8(_mm256_cmpeq_epi32(o, _mm256_set1_epi32(255))) == -1 ? 1
                                                                                                                 : 2;
                __m256i olo, ohi;
                spreadOpacities(o, olo, ohi);
                invLo = _mm256_sub_epi16(full, olo);
                invHi = _mm256_sub_epi16(full, ohi);
                srcLo = _mm256_add_epi16(_mm256_mullo_epi16(colour, olo), bias);
                srcHi = _mm256_add_epi16(_mm256_mullo_epi16(colour, ohi), bias);
                flat = !edge;
            }
            if (kind == 0) continue;
            // Past an edge, the whole blocks up to the next edge take the same opacities: in
            // a loop of their own.
            if (flat && kind == 2) {
                for (; i + 16 <= n; i += 8) {  // this block and the next are whole
                    const __m256i next = _mm256_castps_si256(_mm256_loadu_ps(cells + i + 8));
                    if (!_mm256_testz_si256(next, next)) break;  // this one is left to the row's loop
                    auto* at = reinterpret_cast<__m256i*>(px + i);
                    _mm256_storeu_si256(at, over8(_mm256_loadu_si256(at), invLo, invHi, srcLo, srcHi));
                }
            }
            // The end of the row: only its pixels change.
            const bool whole = i + 8 <= n, inside = whole || px + i + 8 <= pxEnd;
            const __m256i in = whole ? zero : _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
            const __m256i d = inside ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px + i))
                                     : _mm256_maskload_epi32(reinterpret_cast<const int*>(px + i), in);
            if (kind == 1) {
                put8(px + i, solid, d, whole, inside, in);
                continue;
            }
            put8(px + i, over8(d, invLo, invHi, srcLo, srcHi), d, whole, inside, in);
        }
        // The cells past the reading: at most the two an edge held to the box's right touches.
        const int read = (n + 7) / 8 * 8;
        assert(row.touched <= read + 2);
        if (row.touched > read) {
            cells[read] = 0.f;
            if (row.touched > read + 1) cells[read + 1] = 0.f;
        }
    }
}

bool sse2Only = false;

bool hasAvx2() {
    // The processor is asked once, but the switch is read at each call, so keepToSse2 acts from
    // the next fill on.
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes && !sse2Only;
}
#endif
#endif

}  // namespace

void keepToSse2(bool yes) {
#if defined(CATGAME_AVX2)
    sse2Only = yes;
#else
    (void)yes;
#endif
}

// Turns the fill rule into a template argument, so the kernels do not test it per pixel. Callers
// must pass opaque target pixels: the kernels ignore the old alpha and write 255.
void overOpaqueCells(const CellRows& c, bool evenOdd, Color* px, int pxStride, const Color* pxEnd, std::uint32_t r,
                     std::uint32_t g, std::uint32_t b, float a) {
#if defined(CATGAME_AVX2)
    if (hasAvx2()) {
        if (evenOdd) overOpaqueCells8<true>(c, px, pxStride, pxEnd, r, g, b, a);
        else overOpaqueCells8<false>(c, px, pxStride, pxEnd, r, g, b, a);
        return;
    }
#endif
#if defined(__SSE2__)
    if (evenOdd) overOpaqueCells4<true>(c, px, pxStride, r, g, b, a);
    else overOpaqueCells4<false>(c, px, pxStride, r, g, b, a);
#else
    if (evenOdd) overOpaqueCells1<true>(c, px, pxStride, r, g, b, a);
    else overOpaqueCells1<false>(c, px, pxStride, r, g, b, a);
#endif
}

void overOpaque(Color* p, int n, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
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

int overOpaqueEach(Color* p, int n, const float* cov, std::uint32_t r, std::uint32_t g, std::uint32_t b, float a) {
    int i = 0;
#if defined(__SSE2__)
    const OverFour over(r, g, b, a);
    for (; i + 4 <= n; i += 4) over(p + i, _mm_loadu_ps(cov + i));
#else
    (void)p, (void)cov, (void)n, (void)r, (void)g, (void)b, (void)a;
#endif
    return i;
}

void rowCoverage(const float* cells, int n, bool evenOdd, float* cov) {
    if (evenOdd) {
        RowSum<true> sum;
        for (int i = 0; i < n; i += 4) sum.next(cells + i, cov + i);
    } else {
        RowSum<false> sum;
        for (int i = 0; i < n; i += 4) sum.next(cells + i, cov + i);
    }
}

void blitTextOverOpaque(const MaskSource& src, int ox, int oy, std::uint32_t k, const Clip& clip, BitmapData& into) {
#if defined(__SSE2__)
    const OverFour over((src.rgb >> 16) & 0xFF, (src.rgb >> 8) & 0xFF, src.rgb & 0xFF, 1.f);
#endif
    for (int y = clip.y0; y < clip.y1; ++y) {
        Color* row = into.pixels().data() + static_cast<size_t>(y) * into.width();
        int x = clip.x0;
#if defined(CATGAME_AVX2)
        if (hasAvx2()) x = textOverOpaque8(src, ox, oy, k, y, x, clip.x1, row);
#endif
#if defined(__SSE2__)
        x = textOverOpaque(src, ox, oy, k, y, x, clip.x1, row, over);
#endif
        for (; x < clip.x1; ++x) {
            Color c = src.straight(x - ox, y - oy);
            std::uint32_t a = ((c >> 24) * k) >> 8;
            if (a) blend(row[x], (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, a);
        }
    }
}

Clip Clip::covering(const Rect& r) {
    // A centre on the left or top side counts as inside, one on the right or bottom does not: x
    // from 1.5 to 3.5 gives columns 1 and 2. Rectangles that share a side therefore share no
    // pixel.
    return {toPixel(std::ceil(r.x - 0.5)), toPixel(std::ceil(r.y - 0.5)), toPixel(std::ceil(r.right() - 0.5)),
            toPixel(std::ceil(r.bottom() - 0.5))};
}

void Path::transform(const Matrix& m) {
    for (auto& c : contours)
        for (auto& p : c) p = m.apply(p);
}

RT_AVX2_CLONES void Path::transformInto(const Matrix& m, Path& out) const {
    out.evenOdd = evenOdd;
    // Contours left over from an earlier use of out are dropped here, or they would be drawn as
    // well.
    out.contours.resize(contours.size());
    for (size_t i = 0; i < contours.size(); ++i) {
        const auto& from = contours[i];
        auto& to = out.contours[i];
        to.resize(from.size());
        for (size_t k = 0; k < from.size(); ++k) to[k] = m.apply(from[k]);
    }
}

double pixelScaleOf(const Matrix& m) {
    // The square root of the area scale, a mean of both directions: stretching 4 by 1 counts as 2.
    // A matrix that is not finite gives 0, which leads to the lowest segment count.
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) ? std::sqrt(std::fabs(det)) : 0.0;
}

std::vector<Point> rectContour(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::vector<Point> ellipseContour(double x, double y, double w, double h, double pixelScale) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    // The larger radius sets the count for the whole ellipse; sizes may be negative.
    int n = segmentsFor(std::max(std::fabs(rx), std::fabs(ry)) * pixelScale);
    std::vector<Point> c(n);
    // Step the angle by rotating (cos, sin): one sincos for the whole ellipse.
    double step = 2 * M_PI / n, cs = std::cos(step), sn = std::sin(step), u = 1, v = 0;
    for (int i = 0; i < n; ++i) {
        c[i] = {cx + rx * u, cy + ry * v};
        // Kept aside because the next line still needs the old u.
        double nu = u * cs - v * sn;
        v = v * cs + u * sn;
        u = nu;
    }
    return c;
}

namespace {

// A side of negative size from `at` is the same side of positive size from `at + size`.
void upright(double& at, double& size) {
    if (size < 0) {
        at += size;
        size = -size;
    }
}

}  // namespace

std::vector<Point> roundRectContour(double x, double y, double w, double h, double r, double pixelScale) {
    upright(x, w);
    upright(y, h);
    r = std::min({r, w / 2, h / 2});
    if (!(r > 0)) return rectContour(x, y, w, h);
    int m = std::max(2, segmentsFor(r * pixelScale) / 4);
    std::vector<Point> c;
    c.reserve(4 * (m + 1));
    // Corner centres clockwise from the top right, each arc a quarter turn.
    const Point centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int k = 0; k < 4; ++k) {
        double start = -M_PI / 2 + k * M_PI / 2;
        for (int i = 0; i <= m; ++i) {
            double t = start + (M_PI / 2) * i / m;
            c.push_back({centres[k].x + r * std::cos(t), centres[k].y + r * std::sin(t)});
        }
    }
    return c;
}

Path ringStroke(ShapeKind kind, double x, double y, double w, double h, double radius, double lineWidth,
                double pixelScale) {
    Path p;
    p.evenOdd = false;
    upright(x, w);
    upright(y, h);
    double half = lineWidth / 2;
    auto outer = shapeContour(kind, x - half, y - half, w + lineWidth, h + lineWidth, radius + half, pixelScale);
    orientPositive(outer);
    p.add(std::move(outer));
    if (w > lineWidth && h > lineWidth) {
        auto inner = shapeContour(kind, x + half, y + half, w - lineWidth, h - lineWidth, std::max(0.0, radius - half),
                                  pixelScale);
        orientPositive(inner);
        std::reverse(inner.begin(), inner.end());
        p.add(std::move(inner));
    }
    return p;
}

Path polygonStroke(const std::vector<Point>& pts, double lineWidth, double pixelScale) {
    Path p;
    p.evenOdd = false;
    double half = lineWidth / 2;
    size_t n = pts.size();
    if (n < 2 || !(half > 0)) return p;
    for (size_t i = 0; i < n; ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len > 0) {
            double nx = -dy / len * half, ny = dx / len * half;
            std::vector<Point> band = {{a.x + nx, a.y + ny},
                                       {b.x + nx, b.y + ny},
                                       {b.x - nx, b.y - ny},
                                       {a.x - nx, a.y - ny}};
            orientPositive(band);
            p.add(std::move(band));
        }
        auto join = ellipseContour(a.x - half, a.y - half, lineWidth, lineWidth, pixelScale);
        orientPositive(join);
        p.add(std::move(join));
    }
    return p;
}

[[gnu::always_inline]] inline void Rasterizer::line(double x0, double y0, double x1, double y1, int w, int h) {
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
    if (!(y0 < y1)) return;  // below the box
    // An edge within the box's columns (as every edge is unless the clip cuts the shape)
    // needs no test for a run away x.
    if (std::min(x0, x1) >= 0 && std::max(x0, x1) <= w) steps<false>(x, y0, y1, dxdy, dir, w);
    else steps<true>(x, y0, y1, dxdy, dir, w);
}

// In each row the edge runs from xa to xb (its x held to 0..w) over a height d (signed by
// its direction). Each cell gets the change in the area the edge leaves to its right, as a
// share of d: the running sum along the row is then the winding of each pixel.
template <bool Hold>
[[gnu::always_inline]] inline void Rasterizer::steps(double x, double y0, double y1, double dxdy, double dir, int w) {
    const double right = w;
    const double slopeOfWholeRow = 1 / std::fabs(dxdy);  // of a row it crosses from top to bottom
    // In locals: the stores to the rows' spans could otherwise change the members.
    float* const cells = acc_.data();
    int* const rowLo = rowLo_.data();
    int* const rowHi = rowHi_.data();
    const size_t stride = static_cast<size_t>(stride_);
    // Row y, of which the edge crosses a height dy; false where x runs away.
    auto step = [&](int y, double dy) __attribute__((always_inline)) {
        const double xnext = x + dxdy * dy;
        if (Hold && !std::isfinite(xnext)) return false;
        const double d = dy * dir;
        // Held to the box (within it already but for rounding, unless Hold).
        const double xa = std::clamp(std::min(x, xnext), 0.0, right);
        const double xb = std::clamp(std::max(x, xnext), 0.0, right);
        assert(0 <= xa && xa <= xb && xb <= right);
        float* row = cells + static_cast<size_t>(y) * stride;
        // xa and xb are not negative: truncation is the floor.
        const int first = static_cast<int>(xa);  // the column the edge enters
        const double firstX = first;
        int end = static_cast<int>(xb);  // past the column it leaves
        end += end < xb;
        rowLo[y] = std::min(rowLo[y], first);
        rowHi[y] = std::max(rowHi[y], std::max(end, first + 1));
        if (end <= first + 1) {
            // Within one column: it leaves right of it a trapezoid of 1 - its mean x there.
            const double meanX = 0.5 * (xa + xb) - firstX;
            assert(meanX >= -ROUNDING && meanX <= 1 + ROUNDING);
            row[first] += static_cast<float>(d - d * meanX);
            row[first + 1] += static_cast<float>(d * meanX);
            x = xnext;
            return true;
        }
        const double slope = !Hold && dy == 1 ? slopeOfWholeRow : 1 / (xb - xa);
        const double enter = xa - firstX;                         // where it enters its first column, 0..1
        const double leave = xb - end + 1;                        // where it leaves its last, 0..1
        const double firstArea = triangleArea(1 - enter, slope);  // left in the first column
        const double lastGap = triangleArea(leave, slope);        // not left in the last
        assert(firstArea >= 0 && firstArea <= 1 + ROUNDING && lastGap >= 0 && lastGap <= 1 + ROUNDING);
        row[first] += static_cast<float>(d * firstArea);
        if (end == first + 2) {
            assert(1 - firstArea - lastGap >= -ROUNDING);
            row[first + 1] += static_cast<float>(d * (1 - firstArea - lastGap));
        } else {
            const double second = trapezoidArea(enter, slope);
            row[first + 1] += static_cast<float>(d * (second - firstArea));
            for (int i = first + 2; i < end - 1; ++i) row[i] += static_cast<float>(d * slope);
            const double beforeLast = second + (end - first - 3) * slope;  // left up to the last column
            assert(beforeLast <= 1 + ROUNDING && 1 - beforeLast - lastGap >= -ROUNDING);
            row[end - 1] += static_cast<float>(d * (1 - beforeLast - lastGap));
        }
        row[end] += static_cast<float>(d * lastGap);
        x = xnext;
        return true;
    };
    // y0 < y1 <= h. The rows between the first and the last are crossed whole: dy = 1.
    int y = static_cast<int>(y0);
    if (!step(y, std::min(y + 1.0, y1) - y0)) return;
    const int whole = static_cast<int>(y1);  // rows before it end by y1
    for (++y; y < whole; ++y)
        if (!step(y, 1.0)) return;
    if (y < y1) step(y, y1 - y);
}

// Also in the wider instructions where the processor has them (without fused multiply-adds,
// which would round otherwise).
RT_AVX2_CLONES void Rasterizer::edges(const Path& path, int x0, int y0, int w, int h) {
    for (const auto& c : path.contours) {
        const size_t n = c.size();
        // bounds() skips the same contours, so the box and the edges drawn into it agree.
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            const Point& p = c[i];
            // The last point joins back to the first. Without this closing edge the winding would
            // not return to zero and colour would run on to the right.
            const Point& q = c[i + 1 < n ? i + 1 : 0];
            line(p.x - x0, p.y - y0, q.x - x0, q.y - y0, w, h);
        }
    }
}

// Lets a fill skip the cells for one upright rectangle. The fill rule does not matter there, as a
// single rectangle winds once at most.
bool Rasterizer::axisAlignedRect(const Path& path, Rect& out) {
    if (path.contours.size() != 1 || path.contours[0].size() != 4) return false;
    const auto& c = path.contours[0];
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    // The four points may start along a horizontal side or, below, along a vertical one, in either
    // direction.
    bool across = same(c[0].y, c[1].y) && same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x);
    bool down = same(c[0].x, c[1].x) && same(c[1].y, c[2].y) && same(c[2].x, c[3].x) && same(c[3].y, c[0].y);
    if (!across && !down) return false;
    for (const Point& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Points 0 and 2 are opposite corners, so they give all four sides.
    double l = std::min(c[0].x, c[2].x), r = std::max(c[0].x, c[2].x);
    double t = std::min(c[0].y, c[2].y), b = std::max(c[0].y, c[2].y);
    out = {l, t, r - l, b - t};
    return true;
}

RT_AVX2_CLONES bool Rasterizer::bounds(const Path& path) {
    bool first = true, sloped = false;
    for (const auto& c : path.contours) {
        if (c.size() < 3) continue;
        for (const Point& p : c) {
            // One point that is not finite drops the whole path, since the box is cast to int from
            // these bounds.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            if (first) {
                minX_ = maxX_ = p.x;
                minY_ = maxY_ = p.y;
                first = false;
            }
            // Stays false while all points share one y: such a path encloses no area.
            if (p.y != minY_ || p.y != maxY_) sloped = true;
            minX_ = std::min(minX_, p.x);
            maxX_ = std::max(maxX_, p.x);
            minY_ = std::min(minY_, p.y);
            maxY_ = std::max(maxY_, p.y);
        }
    }
    return !first && sloped;
}

}  // namespace rt::render
