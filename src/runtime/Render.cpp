#include "runtime/Render.h"

#include <zlib.h>

#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "runtime/Display.h"
#include "runtime/RenderCache.h"
#include "runtime/RenderRaster.h"
#include "runtime/RenderText.h"

namespace rt {

using namespace render;

namespace {

// Longest side of a bitmap; the constructor clamps to it, which bounds a bitmap at 16384 x 16384 =
// 268,435,456 pixels.
constexpr int MAX_SIDE = 16384;
// Text fields keep 2 units clear on each side of their text (their layout wraps at width - 4).
constexpr double GUTTER = 2;

Rasterizer& rasterizer() {
    thread_local Rasterizer r;
    return r;
}

// Held per thread, so its entries and frame count need no lock; a tree drawn on two threads is
// recorded once in each.
CoverageCache& coverageCache() {
    thread_local CoverageCache c;
    return c;
}

// True when m does nothing but translate. A mirrored matrix (a = -1) or a half-size one fails; the
// tolerance absorbs rounding left by multiplied matrices.
bool unitAxisAligned(const Matrix& m) {
    return std::fabs(m.a - 1) < 1e-9 && std::fabs(m.d - 1) < 1e-9 && std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9;
}

// Draws one display tree into a bitmap.
class TreeRenderer {
public:
    // base maps stage coordinates to the target (for masks elsewhere in the tree).
    // opaque: every pixel of the target is opaque (and stays so under source-over).
    TreeRenderer(BitmapData& out, const Matrix& base, bool opaque = false) : out_(out), base_(base), opaque_(opaque) {}

    void object(const DisplayObject& o, const Matrix& m, double alpha, Clip clip) {
        if (!(alpha > 0)) return;  // transparent, or not a number
        if (const auto& mk = o.mask()) {
            Rect r = (base_ * mk->concatenatedMatrix()).mapRect(mk->contentBounds());
            clip = clip.intersected(Clip::covering(r));
            if (clip.empty()) return;
        }
        switch (o.kind()) {
        case DisplayKind::OBJECT: break;
        case DisplayKind::SHAPE: graphics(o, static_cast<const Shape&>(o).graphics(), m, alpha, clip); break;
        case DisplayKind::BITMAP: bitmap(static_cast<const Bitmap&>(o), m, alpha, clip); break;
        case DisplayKind::TEXT: textField(static_cast<const TextField&>(o), m, alpha, clip); break;
        default: {  // the containers
            const auto& box = static_cast<const DisplayObjectContainer&>(o);
            graphics(o, box.graphics(), m, alpha, clip);
            for (const DisplayPtr& child : box.children()) {
                if (!child || !child->visible || child->isMask()) continue;
                object(*child, m * child->localMatrix(), alpha * std::clamp(child->alpha, 0.0, 1.0), clip);
            }
        }
        }
    }

private:
    void graphics(const DisplayObject& owner, const Graphics& g, const Matrix& m, double alpha, const Clip& clip) {
        for (const GraphicsItem& it : g.items()) item(owner, it, m, alpha, clip);
    }

    void item(const DisplayObject& owner, const GraphicsItem& it, const Matrix& m, double alpha, const Clip& clip) {
        if (it.kind == GraphicsItem::BITMAP_RECT) {
            // The bitmap repeats from the local origin; an empty one fills nothing.
            if (it.bitmap && !it.bitmap->empty()) {
                ImagePaint<ArgbSource> paint{{it.bitmap->pixels().data(), it.bitmap->width(), it.bitmap->height()},
                                             m.inverted(),
                                             static_cast<float>(alpha),
                                             false,
                                             true};
                cover(owner, it, CoverageCache::FILL, m, clip, paint);
            }
        } else if (it.hasFill && (it.fill >> 24) != 0) {
            SolidPaint paint(it.fill, alpha, opaque_);
            cover(owner, it, CoverageCache::FILL, m, clip, paint);
        }
        if (it.lineWidth > 0 && (it.line >> 24) != 0) {
            SolidPaint paint(it.line, alpha, opaque_);
            cover(owner, it, CoverageCache::STROKE, m, clip, paint);
        }
    }

    // Composites the coverage of the item's fill or outline, recorded anew when the
    // item, its matrix or the clip changed since it was last drawn (and painted straight
    // while it keeps changing from frame to frame).
    template <class Paint>
    void cover(const DisplayObject& owner, const GraphicsItem& it, CoverageCache::Part part, const Matrix& m,
               const Clip& clip, Paint& paint) {
        CoverageCache::Slot* slot = nullptr;
        const CoverageCache::Use use = coverageCache().lookup(it, part, owner, m, clip, slot);
        if (use != CoverageCache::REPLAY) {
            const double ps = pixelScaleOf(m);
            if (!(slot->localScale == ps)) {
                slot->local = part == CoverageCache::FILL ? fillOf(it, ps) : strokeOf(it, ps);
                slot->localScale = ps;
            }
            thread_local Path p;
            slot->local.transformInto(m, p);
            if (use == CoverageCache::DIRECT) {
                rasterizer().fill(p, clip, out_, paint);
                return;
            }
            rasterizer().fill(p, clip, out_, slot->record);
        }
        slot->record.replay(out_, paint);
    }

    static Path fillOf(const GraphicsItem& it, double ps) {
        Path p;
        switch (it.kind) {
        case GraphicsItem::RECT:
        case GraphicsItem::BITMAP_RECT: p.add(rectContour(it.x, it.y, it.w, it.h)); break;
        case GraphicsItem::ROUND_RECT: p.add(roundRectContour(it.x, it.y, it.w, it.h, it.radius, ps)); break;
        case GraphicsItem::ELLIPSE: p.add(ellipseContour(it.x, it.y, it.w, it.h, ps)); break;
        case GraphicsItem::POLYGON: p.add(it.points); break;
        }
        return p;
    }

    static Path strokeOf(const GraphicsItem& it, double ps) {
        switch (it.kind) {
        case GraphicsItem::RECT:
        case GraphicsItem::BITMAP_RECT: return ringStroke(ShapeKind::RECT, it.x, it.y, it.w, it.h, 0, it.lineWidth, ps);
        case GraphicsItem::ROUND_RECT:
            return ringStroke(ShapeKind::ROUND_RECT, it.x, it.y, it.w, it.h, it.radius, it.lineWidth, ps);
        case GraphicsItem::ELLIPSE: return ringStroke(ShapeKind::ELLIPSE, it.x, it.y, it.w, it.h, 0, it.lineWidth, ps);
        case GraphicsItem::POLYGON: break;
        }
        return polygonStroke(it.points, it.lineWidth, ps);
    }

    // Draws an image whose pixel grid is mapped to the target by toTarget, with the image's top
    // left corner at (0, 0). Bitmaps and rendered lines of text both end here.
    template <class Source>
    void image(const Source& src, Matrix toTarget, double alpha, bool smooth, const Clip& clip) {
        if (src.w <= 0 || src.h <= 0) return;
        // The limit of 1e7 keeps the rounded offsets well inside an int. A larger or NaN offset
        // fails the test and takes the general path below.
        if (unitAxisAligned(toTarget) && std::fabs(toTarget.tx) < 1e7 && std::fabs(toTarget.ty) < 1e7) {
            // One image pixel per target pixel: snap to the grid and copy exactly.
            blit(src, static_cast<int>(std::lround(toTarget.tx)), static_cast<int>(std::lround(toTarget.ty)), alpha,
                 clip, out_, opaque_);
            return;
        }
        Path p;
        // The transformed rectangle decides which pixels are covered and how much, and the inverse
        // matrix finds the image pixel for each of them.
        p.add(rectContour(0, 0, src.w, src.h));
        p.transform(toTarget);
        ImagePaint<Source> paint{src, toTarget.inverted(), static_cast<float>(alpha), smooth, false};
        rasterizer().fill(p, clip, out_, paint);
    }

    // One bitmap pixel is one local unit, so m serves as the image's matrix as it is.
    void bitmap(const Bitmap& b, const Matrix& m, double alpha, const Clip& clip) {
        if (!b.bitmapData || b.bitmapData->empty()) return;
        const BitmapData& d = *b.bitmapData;
        image(ArgbSource{d.pixels().data(), d.width(), d.height()}, m, alpha, b.smoothing, clip);
    }

    // Text shows once the fonts are loaded (Renderer::initFonts), measured by the same fonts.
    void textField(const TextField& tf, const Matrix& m, double alpha, const Clip& clip) {
        if (!text::loaded() || tf.text().empty()) return;
        double size = tf.fittedFontSize();
        if (!(size > 0) || !std::isfinite(size)) return;
        double ps = pixelScaleOf(m);
        if (!(ps > 0)) return;
        int px = std::clamp(static_cast<int>(std::lround(std::min(size * ps, 1.0e6))), 1, text::MAX_PIXELS);
        double k = px / size;  // image pixels per local unit
        double lh = tf.lineHeight();
        double ascent = text::ascentRatio() * size, descent = text::descentRatio() * size;
        Rect box = tf.contentBounds();
        // Text colours are RGB by habit: no alpha byte means opaque.
        Color c = tf.color;
        if ((c >> 24) == 0) c |= 0xFF000000u;
        float r = static_cast<float>((c >> 16) & 0xFF), g = static_cast<float>((c >> 8) & 0xFF),
              bl = static_cast<float>(c & 0xFF);
        double a = alpha * (c >> 24) / 255.0;
        const auto& lines = tf.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            auto img = text::line(lines[i].text, px, tf.bold);
            if (img->width <= 0 || img->height <= 0) continue;
            double w = img->advance / k;
            double x = box.x + GUTTER;
            if (tf.align == TextField::Align::CENTER) x = box.x + (box.width - w) / 2;
            else if (tf.align == TextField::Align::RIGHT) x = box.x + box.width - GUTTER - w;
            double baseline = box.y + GUTTER + i * lh + (lh - (ascent + descent)) / 2 + ascent;
            Matrix place{1 / k, 0, 0, 1 / k, x, baseline - img->baseline / k};
            image(MaskSource{img->coverage.data(), img->width, img->height, r, g, bl, c & 0xFFFFFFu}, m * place, a,
                  true, clip);
        }
    }

    BitmapData& out_;
    Matrix base_;
    bool opaque_;
};

Clip whole(const BitmapData& b) { return {0, 0, b.width(), b.height()}; }

// Whether the first thing the root draws (under own, at the root's alpha) is an opaque
// axis-aligned rectangle over every pixel of a w x h target, which leaves nothing of a clear.
bool coveredByFirstFill(const DisplayObject& root, const Matrix& own, int w, int h) {
    // A false answer only costs a clear, so each doubtful case returns false. Kinds below
    // CONTAINER have no children to look at, and a mask could cut the rectangle short.
    if (root.mask() || root.kind() < DisplayKind::CONTAINER) return false;
    const auto& box = static_cast<const DisplayObjectContainer&>(root);
    if (!box.graphics().items().empty()) return false;
    const DisplayObject* first = nullptr;
    // These tests must match the ones that skip children in object(), or the wrong child would be
    // taken for the first one drawn.
    for (const DisplayPtr& child : box.children())
        if (child && child->visible && !child->isMask()) {
            first = child.get();
            break;
        }
    if (!first || first->kind() != DisplayKind::SHAPE || first->mask()) return false;
    if (std::clamp(root.alpha, 0.0, 1.0) * std::clamp(first->alpha, 0.0, 1.0) != 1.0) return false;
    const auto& items = static_cast<const Shape&>(*first).graphics().items();
    if (items.empty()) return false;
    const GraphicsItem& it = items.front();
    if (it.kind != GraphicsItem::RECT || !it.hasFill || (it.fill >> 24) != 255) return false;
    const Matrix m = own * first->localMatrix();
    // Under rotation or skew, two opposite corners no longer describe the covered area.
    if (m.b != 0 || m.c != 0) return false;
    const Point p = m.apply({it.x, it.y}), q = m.apply({it.x + it.w, it.y + it.h});
    // An infinite corner would pass the comparisons below, and std::min or std::max may drop a
    // NaN, so both are ruled out first.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    // Taking the min and max lets mirrored or negative-sized rectangles count. For an 800 x 600
    // target, corners (0, 0) and (800, 600) pass; a left edge at 0.5 fails, as it covers the first
    // column only partly.
    return std::min(p.x, q.x) <= 0 && std::min(p.y, q.y) <= 0 && std::max(p.x, q.x) >= w && std::max(p.y, q.y) >= h;
}

}  // namespace

BitmapData::BitmapData(int w, int h, Color fill)
    : w_(std::clamp(w, 0, MAX_SIDE)), h_(std::clamp(h, 0, MAX_SIDE)), px_(static_cast<size_t>(w_) * h_, fill) {}

void BitmapData::draw(const DisplayObject& source) {
    if (empty()) return;
    // Like a capture: the source's own place, alpha and visibility are left out.
    TreeRenderer r(*this, source.concatenatedMatrix().inverted());
    // The identity matrix puts the source's local origin at pixel (0, 0). The bitmap is not
    // cleared first, so the source is composited over what it already holds.
    r.object(source, Matrix{}, 1.0, whole(*this));
}

namespace {

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// A PNG chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t n) {
    putBigEndian(out, static_cast<std::uint32_t>(n));
    const size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + n);
    putBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + at, static_cast<uInt>(n + 4))));
}

// Rows [y0, y1) as the image data holds them (a filter byte of none, then red, green, blue
// and alpha), deflated at level 1 with no header: ended on a byte by a flush, or finished
// when last. The Adler-32 of the raw rows in adler; false when zlib fails.
struct Deflated {
    std::unique_ptr<unsigned char[]> bytes;  // not zeroed first: only what is written is touched
    size_t size = 0;
    uLong adler = 0;
    bool ok = false;
};

Deflated deflateRows(const BitmapData& b, int y0, int y1, bool last) {
    Deflated out;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return out;
    const int w = b.width();
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4 + 1, 0);
    const size_t room = deflateBound(&z, static_cast<uLong>(row.size()) * (y1 - y0)) + 16;
    out.bytes.reset(new unsigned char[room]);
    z.next_out = out.bytes.get();
    z.avail_out = static_cast<uInt>(room);
    uLong adler = adler32(0, nullptr, 0);
    bool ok = true;
    for (int y = y0; y < y1 && ok; ++y) {
        const Color* src = b.pixels().data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            row[1 + 4 * x] = static_cast<unsigned char>(src[x] >> 16);
            row[2 + 4 * x] = static_cast<unsigned char>(src[x] >> 8);
            row[3 + 4 * x] = static_cast<unsigned char>(src[x]);
            row[4 + 4 * x] = static_cast<unsigned char>(src[x] >> 24);
        }
        adler = adler32(adler, row.data(), static_cast<uInt>(row.size()));
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 < y1 ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        const int rc = deflate(&z, flush);
        ok = z.avail_in == 0 && (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR) && z.avail_out > 0;
        if (flush == Z_FINISH) ok = ok && rc == Z_STREAM_END;
    }
    out.size = z.total_out;
    out.adler = adler;
    out.ok = ok;
    deflateEnd(&z);
    return out;
}

}  // namespace

bool BitmapData::savePng(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (empty()) return fail("cannot write " + path + ": the bitmap is empty");
    // Screenshots are taken after every step of a script: fast over small. The rows are
    // deflated at level 1, unfiltered (the game's flat colours deflate faster and smaller
    // so than filtered), in bands on threads of their own for a large image.
    const int bands = h_ >= 256 ? 8 : 1;  // fixed, so a screenshot's bytes do not depend on the machine
    std::vector<Deflated> parts(bands);
    auto band = [&](int k) {
        try {
            parts[k] = deflateRows(*this, h_ * k / bands, h_ * (k + 1) / bands, k + 1 == bands);
        } catch (const std::bad_alloc&) {
            parts[k].ok = false;  // on a thread of its own, an exception would end the program
        }
    };
    std::vector<std::thread> helpers;
    for (int k = 1; k < bands; ++k) {
        try {
            helpers.emplace_back(band, k);
        } catch (const std::system_error&) {
            band(k);  // no thread to be had: on this one
        }
    }
    band(0);
    for (auto& t : helpers) t.join();
    if (std::any_of(parts.begin(), parts.end(), [](const Deflated& d) { return !d.ok; }))
        return fail("cannot write " + path + ": the image could not be encoded");

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<std::uint32_t>(w_));
    putBigEndian(header, static_cast<std::uint32_t>(h_));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter type, not interlaced
    putChunk(file, "IHDR", header.data(), header.size());
    std::vector<unsigned char> data = {0x78, 0x01};  // a zlib stream, 32 kB window, fastest
    uLong adler = parts[0].adler;
    const uLong rowBytes = static_cast<uLong>(w_) * 4 + 1;
    for (int k = 0; k < bands; ++k) {
        data.insert(data.end(), parts[k].bytes.get(), parts[k].bytes.get() + parts[k].size);
        if (k > 0) {
            const int rows = h_ * (k + 1) / bands - h_ * k / bands;
            adler = adler32_combine(adler, parts[k].adler, static_cast<z_off_t>(rowBytes * rows));
        }
    }
    putBigEndian(data, static_cast<std::uint32_t>(adler));
    putChunk(file, "IDAT", data.data(), data.size());
    putChunk(file, "IEND", nullptr, 0);

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        std::remove(path.c_str());
        return fail("cannot write " + path +
                    (written ? ": the file could not be closed" : ": " + std::string(std::strerror(errno))));
    }
    return true;
}

bool Renderer::initFonts() { return text::load(); }

void Renderer::shutdownFonts() { text::unload(); }

void Renderer::render(const DisplayObject& root, BitmapData& into, Color background, double scale) {
    if (into.empty()) return;
    // The scale applies after the root's own transform, so it enlarges the root's offset as well
    // as its content.
    Matrix own = Matrix{scale, 0, 0, scale, 0, 0} * root.localMatrix();
    if (!root.visible || !coveredByFirstFill(root, own, into.width(), into.height())) {
        // One row by hand, the others copied from it.
        Color* px = into.pixels().data();
        const size_t rowBytes = static_cast<size_t>(into.width()) * sizeof(Color);
        std::fill(px, px + into.width(), background);
        for (int y = 1; y < into.height(); ++y) std::memcpy(px + static_cast<size_t>(y) * into.width(), px, rowBytes);
    }
    if (!root.visible) return;
    // The base matrix undoes the root's full stage transform and applies own instead, so masks
    // land in the same target pixels as the tree.
    TreeRenderer r(into, own * root.concatenatedMatrix().inverted(), (background >> 24) == 255);
    r.object(root, own, std::clamp(root.alpha, 0.0, 1.0), whole(into));
    // Must follow the walk: the cache tells a moving item from a still one by comparing frame
    // numbers. An invisible root returns earlier and does not age the entries.
    coverageCache().endFrame();
}

}  // namespace rt
