#pragma once
// Text of the software renderer: the font set, lines split into runs by direction and by
// the font that has their glyphs, shaped by SDL_ttf, drawn as cached coverage images.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt::render::text {

// One line as a coverage image (0..255), with its baseline row.
struct LineImage {
    int width = 0, height = 0;
    int baseline = 0;
    double advance = 0;  // pen advance in pixels
    std::vector<std::uint8_t> coverage;
};

// Opens the font set; false when no font file is found (logged once).
bool load();
bool loaded();
void unload();

// Largest pixel size drawn; larger text is drawn at this size and scaled.
constexpr int MAX_PIXELS = 512;

// The line at px pixels per em; cached by text, size and weight. Never null.
std::shared_ptr<const LineImage> line(const std::string& utf8, int px, bool bold);
// Pen advance in pixels at px, as line() draws it.
double advance(const std::string& utf8, int px, bool bold);
// The main face's ascent and descent per unit of size.
double ascentRatio();
double descentRatio();

// The face chosen for each code point of a line, by file name (for tests and diagnostics).
std::vector<std::string> facesOf(const std::string& utf8);
// The font files opened so far, once each ("file#index"; for tests and diagnostics).
std::vector<std::string> openedFaces();

}  // namespace rt::render::text
