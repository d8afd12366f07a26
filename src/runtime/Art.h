#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/Display.h"

namespace rt {

// A leaf look drawn by the art (no symbol of its own).
struct Look {
    enum Kind { NONE, RECT, ROUND_RECT, ELLIPSE, POLYGON, TEXT } kind = NONE;
    double w = 0, h = 0, radius = 0;
    std::vector<Point> points;
    Color fill = 0xFF808080;
    bool hasFill = true;
    Color line = 0;
    double lineWidth = 0;
    // text
    std::string text;
    double size = 16;
    Color color = 0xFF000000;
    bool bold = false;
    TextField::Align align = TextField::Align::LEFT;
    bool mouseEnabled = false;
    std::string textId;  // when set, the text comes from the app's texts (see ArtLibrary::textLookup)
};

struct Transform {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// One child that a symbol places over a span of frames: one instance over the span.
struct Placement {
    std::string name;    // instance name, may be empty
    std::string symbol;  // a symbol or class name; empty for a leaf look
    Look look;
    int from = 1, to = 1;
    Transform at;
    std::optional<Transform> tweenTo;  // moves linearly to this over the span
    bool visible = true;
};

struct Symbol {
    std::string name;
    std::string base;  // derived from another symbol
    int frames = 1;
    std::map<std::string, int> labels;
    std::set<int> stops;  // frames on which the timeline stops by itself
    bool button = false;
    std::vector<Placement> children;   // resolved: the base's children with overrides
    std::vector<std::string> removed;  // the base's children that this symbol drops
    std::string file;                  // where it was defined
};

// What a class reads a child as: any object, a timeline clip, a button or a text field.
enum class ArtKind { ANY, CLIP, BUTTON, TEXT };

// A child a class reads: an instance name or a path "a/b" (deeper names on frame 1 of
// their symbol), the frame of the class's own timeline that shows it, and its kind.
struct ArtChildNeed {
    std::string path;
    int frame = 1;
    ArtKind kind = ArtKind::ANY;
};

// Classes declare what they need of their art; the library checks it at load.
struct ArtNeeds {
    int minFrames = 0;
    std::vector<std::string> labels;
    std::vector<ArtChildNeed> children;
};

struct ParsedArt;

class ArtLibrary {
public:
    // Loads every *.json under dir (sorted); returns the problems found (empty when sound).
    std::vector<std::string> loadDirectory(const std::string& dir);
    // Loads one JSON text (as if it were a file of that name).
    std::vector<std::string> loadText(const std::string& json, const std::string& fileName);

    const Symbol* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    std::vector<std::string> symbolNames() const;

    // Every symbol, frame, label or child that a class declares it needs and the art lacks.
    std::vector<std::string> validate(const std::string& className, const ArtNeeds& needs) const;
    std::vector<std::string> validateRegistered() const;

    void clear();

    // The app's texts by id, for art texts that name one; an empty answer keeps the art's text.
    std::function<std::string(const std::string& id)> textLookup;

private:
    // Reads one file's symbols without resolving them (a folder resolves once, at its end).
    void parseText(const std::string& json, const std::string& fileName, std::vector<std::string>& problems);
    // Adds a file's symbols, each unless an earlier file defined it.
    void merge(ParsedArt& parsed, std::vector<std::string>& problems);
    std::vector<std::string> resolveAll();
    const Placement* findPlacement(const Symbol& owner, const std::string& path, int frame) const;
    bool kindMatches(const Placement& p, ArtKind kind) const;
    std::map<std::string, Symbol> raw_;
    std::map<std::string, Symbol> resolved_;
};

const char* kindName(ArtKind kind);

// Colour text "#rrggbb", "#aarrggbb" or "#rgb".
std::optional<Color> parseColor(const std::string& s);

}  // namespace rt
