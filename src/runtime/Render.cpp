#include "runtime/Render.h"

#include <png.h>

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "runtime/Display.h"
#include "runtime/RenderCache.h"
#include "runtime/RenderRaster.h"
#include "runtime/RenderText.h"

namespace rt {

using namespace render;

namespace {

constexpr int MAX_SIDE = 16384;
// Text fields keep 2 units clear on each side of their text (their layout wraps at width - 4).
constexpr double GUTTER = 2;

Rasterizer& rasterizer() {
    thread_local Rasterizer r;
    return r;
}

CoverageCache& coverageCache() {
    thread_local CoverageCache c;
    return c;
}

bool unitAxisAligned(const Matrix& m) {
    return std::fabs(m.a - 1) < 1e-9 && std::fabs(m.d - 1) < 1e-9 && std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9;
}

// Draws one display tree into a bitmap.
class TreeRenderer {
public:
    // base maps stage coordinates to the target (for masks elsewhere in the tree).
    // opaque: every pixel of the target is opaque (and stays so under source-over).
    TreeRenderer(BitmapData& out, const Matrix& base, bool opaque = false)
        : out_(out), base_(base), opaque_(opaque) {}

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
                                             m.inverted(), static_cast<float>(alpha), false, true};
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
            case GraphicsItem::BITMAP_RECT:
                return ringStroke(ShapeKind::RECT, it.x, it.y, it.w, it.h, 0, it.lineWidth, ps);
            case GraphicsItem::ROUND_RECT:
                return ringStroke(ShapeKind::ROUND_RECT, it.x, it.y, it.w, it.h, it.radius, it.lineWidth, ps);
            case GraphicsItem::ELLIPSE:
                return ringStroke(ShapeKind::ELLIPSE, it.x, it.y, it.w, it.h, 0, it.lineWidth, ps);
            case GraphicsItem::POLYGON: break;
        }
        return polygonStroke(it.points, it.lineWidth, ps);
    }

    template <class Source>
    void image(const Source& src, Matrix toTarget, double alpha, bool smooth, const Clip& clip) {
        if (src.w <= 0 || src.h <= 0) return;
        if (unitAxisAligned(toTarget) && std::fabs(toTarget.tx) < 1e7 && std::fabs(toTarget.ty) < 1e7) {
            // One image pixel per target pixel: snap to the grid and copy exactly.
            blit(src, static_cast<int>(std::lround(toTarget.tx)), static_cast<int>(std::lround(toTarget.ty)), alpha,
                 clip, out_, opaque_);
            return;
        }
        Path p;
        p.add(rectContour(0, 0, src.w, src.h));
        p.transform(toTarget);
        ImagePaint<Source> paint{src, toTarget.inverted(), static_cast<float>(alpha), smooth, false};
        rasterizer().fill(p, clip, out_, paint);
    }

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
            image(MaskSource{img->coverage.data(), img->width, img->height, r, g, bl, c & 0xFFFFFFu}, m * place, a, true,
                  clip);
        }
    }

    BitmapData& out_;
    Matrix base_;
    bool opaque_;
};

Clip whole(const BitmapData& b) {
    return {0, 0, b.width(), b.height()};
}

// Whether the first thing the root draws (under own, at the root's alpha) is an opaque
// axis-aligned rectangle over every pixel of a w x h target, which leaves nothing of a clear.
bool coveredByFirstFill(const DisplayObject& root, const Matrix& own, int w, int h) {
    if (root.mask() || root.kind() < DisplayKind::CONTAINER) return false;
    const auto& box = static_cast<const DisplayObjectContainer&>(root);
    if (!box.graphics().items().empty()) return false;
    const DisplayObject* first = nullptr;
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
    if (m.b != 0 || m.c != 0) return false;
    const Point p = m.apply({it.x, it.y}), q = m.apply({it.x + it.w, it.y + it.h});
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    return std::min(p.x, q.x) <= 0 && std::min(p.y, q.y) <= 0 && std::max(p.x, q.x) >= w && std::max(p.y, q.y) >= h;
}

}  // namespace

BitmapData::BitmapData(int w, int h, Color fill)
    : w_(std::clamp(w, 0, MAX_SIDE)), h_(std::clamp(h, 0, MAX_SIDE)),
      px_(static_cast<size_t>(w_) * h_, fill) {}

void BitmapData::draw(const DisplayObject& source) {
    if (empty()) return;
    // Like a capture: the source's own place, alpha and visibility are left out.
    TreeRenderer r(*this, source.concatenatedMatrix().inverted());
    r.object(source, Matrix{}, 1.0, whole(*this));
}

bool BitmapData::savePng(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (empty()) return fail("cannot write " + path + ": the bitmap is empty");
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write " + path + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(w_) * 4);
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png))) ok = false;  // libpng reports its errors here
    else if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w_), static_cast<png_uint_32>(h_), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // Screenshots are taken after every step of a script: fast over small. Unfiltered
        // rows of the game's flat colours deflate faster, and smaller, than filtered ones.
        png_set_compression_level(png, 1);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_write_info(png, info);
        for (int y = 0; y < h_; ++y) {
            const Color* src = px_.data() + static_cast<size_t>(y) * w_;
            for (int x = 0; x < w_; ++x) {
                row[4 * x] = static_cast<png_byte>(src[x] >> 16);
                row[4 * x + 1] = static_cast<png_byte>(src[x] >> 8);
                row[4 * x + 2] = static_cast<png_byte>(src[x]);
                row[4 * x + 3] = static_cast<png_byte>(src[x] >> 24);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        std::remove(path.c_str());
        return fail("cannot write " + path + (ok ? ": the file could not be closed" : ": the image could not be encoded"));
    }
    return true;
}

bool Renderer::initFonts() {
    return text::load();
}

void Renderer::shutdownFonts() {
    text::unload();
}

void Renderer::render(const DisplayObject& root, BitmapData& into, Color background, double scale) {
    if (into.empty()) return;
    Matrix own = Matrix{scale, 0, 0, scale, 0, 0} * root.localMatrix();
    if (!root.visible || !coveredByFirstFill(root, own, into.width(), into.height())) {
        // One row by hand, the others copied from it.
        Color* px = into.pixels().data();
        const size_t rowBytes = static_cast<size_t>(into.width()) * sizeof(Color);
        std::fill(px, px + into.width(), background);
        for (int y = 1; y < into.height(); ++y) std::memcpy(px + static_cast<size_t>(y) * into.width(), px, rowBytes);
    }
    if (!root.visible) return;
    TreeRenderer r(into, own * root.concatenatedMatrix().inverted(), (background >> 24) == 255);
    r.object(root, own, std::clamp(root.alpha, 0.0, 1.0), whole(into));
    coverageCache().endFrame();
}

}  // namespace rt
