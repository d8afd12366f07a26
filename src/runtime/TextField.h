#pragma once
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

// A plain UTF-8 text box; never markup. Not a tap target: taps on text belong to the
// object below it or its holder only when mouseEnabled is set.
class TextField : public DisplayObject {
public:
    TextField();
    enum class Align { LEFT, CENTER, RIGHT };
    enum class AutoSize { NONE, LEFT, CENTER, RIGHT };

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void appendText(const std::string& t) { setText(text_ + t); }

    double fontSize = 16;
    Color color = 0xFF000000;
    bool bold = false;
    Align align = Align::LEFT;
    bool multiline = true;
    bool wordWrap = true;
    double boxWidth = 100, boxHeight = 20;
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);

    // Lines after wrapping and their measured widths (set by the text metrics).
    struct Line {
        std::string text;
        double width;
    };
    const std::vector<Line>& lines() const;
    double textWidth() const;
    double textHeight() const;
    double lineHeight() const;
    // The size actually drawn: shrinks long texts so that they fit the box.
    double fittedFontSize() const;

    Rect contentBounds() const override;
    bool hitOwn(Point local) const override;

private:
    void layout() const;
    std::string text_;
    AutoSize autoSize_ = AutoSize::NONE;
    mutable bool dirty_ = true;
    mutable std::vector<Line> lines_;
    mutable double fitted_ = 16;
    mutable double layoutKey_[5] = {};
};

// Measures UTF-8 text; the renderer installs a font-backed one.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double width(const std::string& utf8, double size, bool bold) = 0;
    virtual double lineHeight(double size) { return size * 1.25; }
    static TextMetrics& get();
    static void install(TextMetrics* m);  // nullptr restores the estimate
};

}  // namespace rt
