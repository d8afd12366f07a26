/*
 * Lays out plain text lazily. Setters mark a text dirty, and a query about lines, size or bounds
 * goes through layout(), which measures again when the text, its box or font, or the installed
 * metrics have changed. The result is cached in mutable members, so the queries can stay const.
 * Widths come from the installed TextMetrics, or from a rough per-character estimate when none is
 * installed.
 */
#include "runtime/TextField.h"

#include <algorithm>

namespace rt {

// ---- TextField ----------------------------------------------------------------------------

namespace {

class EstimateMetrics : public TextMetrics {
public:
    // Steps by UTF-8 lead byte. Characters of three or more bytes count as a full em, shorter ones
    // as 0.55 or, in bold, 0.6 of it: "ab" at size 20 measures 22.
    double width(const std::string& s, double size, bool bold) override {
        double w = 0;
        for (size_t i = 0; i < s.size();) {
            unsigned char c = s[i];
            int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            w += len >= 3 ? size : size * (bold ? 0.6 : 0.55);
            i += len;
        }
        return w;
    }
};
EstimateMetrics estimate;
TextMetrics* installedMetrics = nullptr;
unsigned metricsGeneration = 0;  // laid-out texts measure again after a change of metrics

// The pieces joined together give the input again. A space stays at the end of its word, so "to
// be" gives "to " and "be", and the caller trims it before measuring.
std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::string ch = s.substr(i, len);
        i += len;
        if (ch == " ") {
            cur += ch;
            out.push_back(cur);
            cur.clear();
        } else if (len >= 3) {
            // CJK and the like wrap between any two characters.
            if (!cur.empty()) out.push_back(cur);
            out.push_back(ch);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

TextMetrics& TextMetrics::get() { return installedMetrics ? *installedMetrics : estimate; }
// The pointer is not owned. Raising the generation changes the layout key of texts already laid
// out, so their next query measures with the new metrics.
void TextMetrics::install(TextMetrics* m) {
    installedMetrics = m;
    ++metricsGeneration;
}

TextField::TextField() {
    kind_ = DisplayKind::TEXT;
    mouseEnabled = false;
}

void TextField::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    dirty_ = true;
}

void TextField::layout() const {
    // These values can change without a setter that marks the text dirty, so they are compared
    // with those of the last layout.
    double key[5] = {fontSize, boxWidth, boxHeight, bold ? 1.0 : 0.0, double(metricsGeneration)};
    if (!dirty_ && std::equal(key, key + 5, layoutKey_)) return;
    std::copy(key, key + 5, layoutKey_);
    dirty_ = false;
    auto& m = TextMetrics::get();
    auto wrapAt = [&](double size) {
        std::vector<Line> out;
        size_t start = 0;
        while (true) {
            size_t nl = text_.find('\n', start);
            std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!para.empty() && para.back() == '\r') para.pop_back();
            // An auto-sized text breaks at newlines but is not wrapped to the box.
            if (!wordWrap || !multiline || autoSize_ != AutoSize::NONE) {
                out.push_back({para, m.width(para, size, bold)});
            } else {
                std::string line;
                for (auto& w : splitWords(para)) {
                    std::string trial = line + w;
                    // The first word of a line is taken whatever its width, so a word wider than
                    // the box stands alone and is not cut.
                    if (!line.empty() && m.width(rtrim(trial), size, bold) > boxWidth - 4) {
                        out.push_back({rtrim(line), m.width(rtrim(line), size, bold)});
                        line = w;
                    } else {
                        line = trial;
                    }
                }
                out.push_back({rtrim(line), m.width(rtrim(line), size, bold)});
            }
            // A single-line text ends at its first newline; the rest is not shown. Even an empty
            // text yields one line.
            if (nl == std::string::npos || !multiline) break;
            start = nl + 1;
        }
        return out;
    };
    double size = fontSize;
    lines_ = wrapAt(size);
    if (autoSize_ == AutoSize::NONE) {
        // Shrink a text that does not fit its box, down to half its size.
        auto fits = [&](const std::vector<Line>& ls, double sz) {
            double widest = 0;
            for (auto& l : ls) widest = std::max(widest, l.width);
            return widest <= boxWidth - 4 + 0.01 && ls.size() * m.lineHeight(sz) <= boxHeight + sz * 0.3;
        };
        // For example, two lines at size 16 in a box 20 high need 40 against an allowed 24.8. The
        // size drops by 1 until 9, where 22.5 fits in 22.7. If nothing fits, the last size tried
        // is kept.
        while (!fits(lines_, size) && size > fontSize * 0.5 && size > 6) {
            size = std::max(fontSize * 0.5, size - std::max(1.0, fontSize * 0.05));
            lines_ = wrapAt(size);
        }
    }
    fitted_ = size;
}

const std::vector<TextField::Line>& TextField::lines() const {
    layout();
    return lines_;
}

double TextField::fittedFontSize() const {
    layout();
    return fitted_;
}

double TextField::lineHeight() const { return TextMetrics::get().lineHeight(fittedFontSize()); }

double TextField::textWidth() const {
    double w = 0;
    for (auto& l : lines()) w = std::max(w, l.width);
    return w;
}

double TextField::textHeight() const { return lines().size() * lineHeight(); }

Rect TextField::contentBounds() const {
    switch (autoSize_) {
    case AutoSize::NONE: return {0, 0, boxWidth, boxHeight};
    case AutoSize::LEFT: return {0, 0, textWidth() + 4, std::max(boxHeight, textHeight())};
    // The right edge stays at boxWidth: a text 56 wide in a box of 100 starts at 40 and is 60
    // wide.
    case AutoSize::RIGHT: return {boxWidth - textWidth() - 4, 0, textWidth() + 4, std::max(boxHeight, textHeight())};
    case AutoSize::CENTER: {
        double w = textWidth() + 4;
        return {(boxWidth - w) / 2, 0, w, std::max(boxHeight, textHeight())};
    }
    }
    return {};
}

bool TextField::hitOwn(Point local) const { return contentBounds().contains(local.x, local.y); }

}  // namespace rt
