/*
 * Holds vector drawing as a list of self-contained items. Graphics keeps a current fill and line
 * that its draw methods stamp onto each new item; readers walk items() in drawing order.
 */
#pragma once
#include <memory>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

class BitmapData;

// Vector drawing commands for shapes and sprites.
struct GraphicsItem {
    enum Kind { RECT, ELLIPSE, POLYGON, ROUND_RECT, BITMAP_RECT } kind = RECT;
    // The box fields serve every kind except POLYGON, which uses points instead; radius matters
    // for ROUND_RECT.
    double x = 0, y = 0, w = 0, h = 0, radius = 0;
    std::vector<Point> points;
    Color fill = 0xFF000000;
    bool hasFill = true;
    Color line = 0;
    double lineWidth = 0;
    std::shared_ptr<BitmapData> bitmap;
    Rect bounds() const;
    bool contains(Point p) const;
};

class Graphics {
public:
    // Drops the items but keeps the current fill and line, which apply to whatever is drawn next.
    void clear() { items_.clear(); }
    void beginFill(Color rgb, double alpha = 1.0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bmp);
    void lineStyle(double width, Color rgb = 0, double alpha = 1.0);
    void endFill();
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
    void drawPolygon(std::vector<Point> pts);
    // Takes the item as it is: the current style is not applied.
    void add(GraphicsItem item) { items_.push_back(std::move(item)); }

    const std::vector<GraphicsItem>& items() const { return items_; }
    Rect bounds() const;
    bool contains(Point p) const;

private:
    Color fill_ = 0xFF000000;
    // Starts off, unlike the item's own default, so shapes drawn before any begin call have no
    // fill.
    bool hasFill_ = false;
    std::shared_ptr<BitmapData> bitmap_;
    Color line_ = 0;
    double lineWidth_ = 0;
    std::vector<GraphicsItem> items_;
};

}  // namespace rt
