#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

class DisplayObject;

// RGBA pixels (non-premultiplied, 0xAARRGGBB per pixel), row by row.
class BitmapData {
public:
    BitmapData(int w, int h, Color fill = 0x00000000);
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    Color pixel(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    void setPixel(int x, int y, Color c) { px_[static_cast<size_t>(y) * w_ + x] = c; }
    std::vector<Color>& pixels() { return px_; }
    const std::vector<Color>& pixels() const { return px_; }
    // Draws a display object (the stage: the whole stage) into this bitmap.
    void draw(const DisplayObject& source);
    bool savePng(const std::string& path, std::string* error = nullptr) const;

private:
    int w_, h_;
    std::vector<Color> px_;
};

// Software renderer of the display tree; the window shows what it draws.
class Renderer {
public:
    // Loads the fonts (Debian's Noto families); false when none was found.
    static bool initFonts();
    static void shutdownFonts();
    // Draws the tree rooted at `root` (with the root's own transform) into the bitmap,
    // `scale` target pixels per stage unit (shapes and text rasterised at that size).
    static void render(const DisplayObject& root, BitmapData& into, Color background = 0xFF000000, double scale = 1);
};

// The desktop window: draws the stage at the window's pixel size, letterboxed, and turns
// mouse, keys and focus into the runtime's input. Answers false from open() when there
// is no display. F11 and Alt+Enter toggle full screen.
class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    bool open(std::string* error);
    void setIcon(const BitmapData& icon);
    // Tells the player something in a dialog of its own (for a start from the desktop's
    // menu, with no terminal to read); false when no dialog could show.
    static bool tell(const std::string& title, const std::string& text);
    // Runs until the window closes or the app exits; feeds real time to the clock.
    void run();
    // Brings the window to the front, restoring it when minimised.
    void raise();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
