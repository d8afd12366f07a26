#pragma once
// The desktop window's view of the stage and its input, apart from SDL.
#include <cstdint>

#include "runtime/Geometry.h"

namespace rt {
class DisplayObject;
}

namespace rt::render {

// Where the stage shows inside an area: scaled to fit and centred on whole pixels, bars around it.
struct Letterbox {
    double x = 0, y = 0, scale = 1;
    static Letterbox fit(int areaW, int areaH);
    Point toStage(double wx, double wy) const { return {(wx - x) / scale, (wy - y) / scale}; }
    // The same view in units `ratio` times larger (window units over drawable pixels).
    Letterbox in(double ratio) const { return {x / ratio, y / ratio, scale / ratio}; }
    // The drawn stage's size in the area's pixels.
    int frameWidth() const;
    int frameHeight() const;
};

// A fingerprint of everything the renderer reads from the tree at `root`: equal values
// draw equal pictures (bitmap pixels are taken as fixed once made).
std::uint64_t sceneSignature(const DisplayObject& root);

// Turns window input into the runtime's: pointer events, taps, back, focus and close.
class WindowInput {
public:
    void setView(const Letterbox& v) { view_ = v; }
    const Letterbox& view() const { return view_; }

    void press(double wx, double wy);
    void move(double wx, double wy);
    void release(double wx, double wy);
    void back();
    void focus(bool gained);
    void close();

private:
    static Point clamped(Point p);
    Letterbox view_;
    bool down_ = false;
    bool focused_ = true;
};

}  // namespace rt::render
