#include "runtime/RenderRaster.h"

namespace rt::render {

namespace {

int toPixel(double v) {
    return static_cast<int>(std::clamp(v, -1.0e7, 1.0e7));
}

// Enough segments that the chord strays under a quarter pixel from the curve.
int segmentsFor(double radiusPx) {
    double n = std::ceil(M_PI * std::sqrt(2.0 * std::clamp(radiusPx, 0.0, 1.0e4)));
    return std::clamp((static_cast<int>(n) + 3) / 4 * 4, 8, 256);
}

double signedArea(const std::vector<Point>& c) {
    double s = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % n];
        s += p.x * q.y - q.x * p.y;
    }
    return s / 2;
}

void orientPositive(std::vector<Point>& c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
}

std::vector<Point> shapeContour(ShapeKind kind, double x, double y, double w, double h, double r,
                                double pixelScale) {
    switch (kind) {
        case ShapeKind::ELLIPSE: return ellipseContour(x, y, w, h, pixelScale);
        case ShapeKind::ROUND_RECT: return roundRectContour(x, y, w, h, r, pixelScale);
        case ShapeKind::RECT: break;
    }
    return rectContour(x, y, w, h);
}

}  // namespace

Clip Clip::covering(const Rect& r) {
    return {toPixel(std::ceil(r.x - 0.5)), toPixel(std::ceil(r.y - 0.5)), toPixel(std::ceil(r.right() - 0.5)),
            toPixel(std::ceil(r.bottom() - 0.5))};
}

void Path::transform(const Matrix& m) {
    for (auto& c : contours)
        for (auto& p : c) p = m.apply(p);
}

double pixelScaleOf(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return std::isfinite(det) ? std::sqrt(std::fabs(det)) : 0.0;
}

std::vector<Point> rectContour(double x, double y, double w, double h) {
    return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
}

std::vector<Point> ellipseContour(double x, double y, double w, double h, double pixelScale) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    int n = segmentsFor(std::max(std::fabs(rx), std::fabs(ry)) * pixelScale);
    std::vector<Point> c(n);
    // Step the angle by rotating (cos, sin): one sincos for the whole ellipse.
    double step = 2 * M_PI / n, cs = std::cos(step), sn = std::sin(step), u = 1, v = 0;
    for (int i = 0; i < n; ++i) {
        c[i] = {cx + rx * u, cy + ry * v};
        double nu = u * cs - v * sn;
        v = v * cs + u * sn;
        u = nu;
    }
    return c;
}

std::vector<Point> roundRectContour(double x, double y, double w, double h, double r, double pixelScale) {
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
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
    if (w < 0) { x += w; w = -w; }
    if (h < 0) { y += h; h = -h; }
    double half = lineWidth / 2;
    auto outer = shapeContour(kind, x - half, y - half, w + lineWidth, h + lineWidth, radius + half, pixelScale);
    orientPositive(outer);
    p.add(std::move(outer));
    if (w > lineWidth && h > lineWidth) {
        auto inner = shapeContour(kind, x + half, y + half, w - lineWidth, h - lineWidth,
                                  std::max(0.0, radius - half), pixelScale);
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
            std::vector<Point> band = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny},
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

bool Rasterizer::axisAlignedRect(const Path& path, Rect& out) {
    if (path.contours.size() != 1 || path.contours[0].size() != 4) return false;
    const auto& c = path.contours[0];
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    bool across = same(c[0].y, c[1].y) && same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x);
    bool down = same(c[0].x, c[1].x) && same(c[1].y, c[2].y) && same(c[2].x, c[3].x) && same(c[3].y, c[0].y);
    if (!across && !down) return false;
    for (const Point& p : c)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    double l = std::min(c[0].x, c[2].x), r = std::max(c[0].x, c[2].x);
    double t = std::min(c[0].y, c[2].y), b = std::max(c[0].y, c[2].y);
    out = {l, t, r - l, b - t};
    return true;
}

bool Rasterizer::bounds(const Path& path) {
    bool first = true, sloped = false;
    for (const auto& c : path.contours) {
        if (c.size() < 3) continue;
        for (const Point& p : c) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            if (first) {
                minX_ = maxX_ = p.x;
                minY_ = maxY_ = p.y;
                first = false;
            }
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
