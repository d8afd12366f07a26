#pragma once
// The desktop window's view of the stage and its input, apart from SDL.
#include "runtime/Geometry.h"

namespace rt::render {

// Where the stage shows inside an area: scaled to fit and centred, bars around it.
struct Letterbox {
    double x = 0, y = 0, scale = 1;
    static Letterbox fit(int areaW, int areaH);
    Point toStage(double wx, double wy) const { return {(wx - x) / scale, (wy - y) / scale}; }
};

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
