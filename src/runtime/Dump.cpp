// The display tree as JSON text, written straight into one string: the same text as
// dumpTree(o).dump(), without building the JSON value first.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/Display.h"
#include "runtime/Script.h"

namespace rt {

namespace {

void putString(std::string& out, const std::string& s) {
    for (unsigned char ch : s)
        if (ch >= 0x80) {
            out += nlohmann::json(s).dump();  // checks the UTF-8 as the JSON library does
            return;
        }
    out += '"';
    for (unsigned char ch : s) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (ch < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", ch);
                out += esc;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    out += '"';
}

void putInt(std::string& out, long long v) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room and its error code is not looked at.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Shortest round-trip digits, laid out as the JSON library lays out a double: plain
// notation with ".0" on whole numbers while the point falls within 15 digits, else
// d.ddde+XX.
void putDouble(std::string& out, double v) {
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[40];
    // to_chars writes no terminator. One byte is held back for it because atoi below reads up to
    // it.
    auto r = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific);
    *r.ptr = '\0';
    const char* p = buf;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    const char* e = std::find(p, static_cast<const char*>(r.ptr), 'e');
    std::string digits;
    for (const char* q = p; q < e; ++q)
        if (*q != '.') digits += *q;
    // atoi accepts the sign and leading zeros of the exponent. From here the value is 0.digits
    // times ten to the power n.
    const int exp10 = std::atoi(e + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exp10 + 1;  // digits before the point
    if (k <= n && n <= 15) {
        // 1500 arrives as 1.5e+03: digits "15", k = 2, n = 4, so two zeros are added and the text
        // is 1500.0. Zero gives digits "0" and n = 1, hence 0.0.
        out += digits;
        out.append(static_cast<size_t>(n - k), '0');
        out += ".0";
    } else if (0 < n && n <= 15) {
        // 12.5 has digits "125" and n = 2, so the point goes in after the second digit.
        out.append(digits, 0, static_cast<size_t>(n));
        out += '.';
        out.append(digits, static_cast<size_t>(n), std::string::npos);
    } else if (-4 < n && n <= 0) {
        // 0.05 has digits "5" and n = -1, so one zero stands between the point and the digits.
        out += "0.";
        out.append(static_cast<size_t>(-n), '0');
        out += digits;
    } else {
        // 1e20 has n = 21 and comes out as 1e+20; a lone digit gets no point.
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += 'e';
        int m = n - 1;
        out += m < 0 ? '-' : '+';
        m = std::abs(m);
        // The exponent has at least two digits, as in 1e-05.
        if (m < 10) out += '0';
        putInt(out, m);
    }
}

// Recurses depth first, so the call depth equals the depth of the tree. An object that is no
// container still gets an empty children array, and one that is no MovieClip reports frame 1 of 1.
void put(std::string& out, const DisplayObject& o) {
    const auto* mc = dynamic_cast<const MovieClip*>(&o);
    const auto* box = dynamic_cast<const DisplayObjectContainer*>(&o);
    // Keys in the JSON library's (sorted) order.
    out += "{\"children\":[";
    if (box) {
        bool first = true;
        for (const auto& ch : box->children()) {
            if (!first) out += ',';
            first = false;
            put(out, *ch);
        }
    }
    out += "],\"class\":";
    putString(out, o.className());
    out += ",\"frame\":";
    putInt(out, mc ? mc->currentFrame() : 1);
    out += ",\"name\":";
    putString(out, o.name);
    // Only text fields have this key, and it has to stay between name and totalFrames to keep the
    // sorted order.
    if (const auto* t = dynamic_cast<const TextField*>(&o)) {
        out += ",\"text\":";
        putString(out, t->text());
    }
    out += ",\"totalFrames\":";
    putInt(out, mc ? mc->totalFrames() : 1);
    out += ",\"visible\":";
    out += o.visible ? "true" : "false";
    out += ",\"x\":";
    putDouble(out, o.x);
    out += ",\"y\":";
    putDouble(out, o.y);
    out += '}';
}

}  // namespace

std::string dumpText(const DisplayObject& o) {
    std::string out;
    // Starting with 64 KiB spares the repeated regrowth of a string that the whole recursion
    // appends to.
    out.reserve(1 << 16);
    put(out, o);
    return out;
}

}  // namespace rt
