#include "runtime/RenderText.h"

#include <SDL2/SDL_ttf.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include "runtime/Display.h"
#include "runtime/Log.h"

namespace rt::render::text {

namespace {

// Where Debian and other distributions put the Noto and DejaVu families.
const char* const FONT_DIRS[] = {
    "/usr/share/fonts/truetype/noto",   "/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto",
    "/usr/share/fonts/google-noto",     "/usr/share/fonts/noto-cjk",      "/usr/share/fonts/google-noto-cjk",
    "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",        "/usr/share/fonts/TTF",
};

struct FamilySpec {
    const char* name;
    const char* regular;
    const char* bold;
    bool collection;  // a .ttc whose faces differ by region
};

// In order of preference: the first family that has a glyph draws it.
const FamilySpec FAMILIES[] = {
    {"NotoSans", "NotoSans-Regular.ttf", "NotoSans-Bold.ttf", false},
    {"NotoSansArabic", "NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", false},
    {"NotoSansCJK", "NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", true},
    {"NotoSansThai", "NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", false},
    {"DejaVuSans", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", false},
};

// Faces of the CJK collection.
enum CjkFace { CJK_JP = 0, CJK_KR = 1, CJK_SC = 2 };

constexpr size_t MAX_IMAGE_BYTES = 48u << 20;
constexpr size_t MAX_ADVANCES = 20000;

struct Family {
    std::string name, regular, bold;
    bool collection = false;
};

// A face of a font file, opened once (at its first use) and set to each size as it is used.
struct Face {
    TTF_Font* font = nullptr;  // null: it could not be opened
    int px = 0;
};

// A stretch of text drawn with one font in one direction. The family number indexes
// State::families, not FAMILIES, and utf8 stays in logical order even when rtl is set. "Zyyy" is
// the ISO 15924 code for common script.
struct Piece {
    int family = 0;
    bool rtl = false;
    std::string script = "Zyyy";
    std::string utf8;
};

// A font file mapped into memory: its faces read their glyphs from it without a system
// call for each.
struct MappedFile {
    void* data = nullptr;
    size_t size = 0;
};

struct State {
    bool attempted = false;
    bool ok = false;
    bool ttf = false;
    bool warned = false;
    std::vector<Family> families;
    std::map<std::tuple<int, int, bool>, Face> faces;  // family, index in the file, bold file
    std::map<std::string, MappedFile> files;
    std::unordered_map<std::uint32_t, int> familyOf;
    std::unordered_map<std::string, std::shared_ptr<const LineImage>> images;
    size_t imageBytes = 0;
    std::unordered_map<std::string, double> advances;
    // Ratios to the font size, used as they stand until load measures the first family.
    double ascent = 1.069, descent = 0.293;
};

// Never destroyed: text may still be measured while statics go away at exit.
State& state() {
    static State* s = new State;
    return *s;
}

// The first directory holding the file wins. The error_code overload makes an unreadable directory
// count as a miss instead of throwing.
std::string findFont(const char* file) {
    std::error_code ec;
    for (const char* dir : FONT_DIRS) {
        std::filesystem::path p = std::filesystem::path(dir) / file;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// Each bad byte yields one U+FFFD and the scan moves on by a single byte, so it finds its place
// again. The bytes E2 82 41 give U+FFFD, U+FFFD, 'A': the 41 breaks the three-byte form, the lone
// 82 cannot start one, and 41 is then read normally.
std::vector<std::uint32_t> decode(const std::string& s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        std::uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool good = len > 0 && i + len <= n;
        for (int k = 1; good && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) good = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Smallest code point allowed per sequence length, which rejects overlong forms: C0 80
        // decodes to 0, below 0x80. Length 0 never reaches the lookup because good is already
        // false.
        const std::uint32_t minOf[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (good && (cp < minOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) good = false;
        if (!good) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Controls would show as boxes: tabs and the like become spaces.
        if (cp < 0x20 || cp == 0x7F) cp = ' ';
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Expects a code point that decode has passed and does no checking itself. U+20AC takes the third
// branch and becomes E2 82 AC.
void encode(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Tests by block rather than exact direction. It only decides whether layout consults ICU, so
// matching a digit or mark in these blocks costs just time.
bool rightToLeftLetter(std::uint32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF) ||
           (cp >= 0x10800 && cp <= 0x10FFF) || (cp >= 0x1E800 && cp <= 0x1EFFF);
}

// Han text shows the regional forms of the language its kana or hangul reveal.
int cjkFaceOf(const std::vector<std::uint32_t>& cps) {
    // The first kana or hangul settles the face for the whole line; Han characters are passed
    // over, and a line with neither falls through to CJK_SC.
    for (std::uint32_t cp : cps) {
        if ((cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F))
            return CJK_JP;
        if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF))
            return CJK_KR;
    }
    return CJK_SC;
}

// The file's bytes, mapped once; null when it cannot be mapped.
const MappedFile* mapped(const std::string& file) {
    auto [it, added] = state().files.try_emplace(file);
    MappedFile& m = it->second;
    if (added) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) m = {p, static_cast<size_t>(st.st_size)};
        }
        if (fd >= 0) ::close(fd);
    }
    return m.data ? &m : nullptr;
}

// The face, opened at its first use; null when it cannot be opened (logged once).
Face* faceOf(int family, int index, bool boldFile) {
    State& s = state();
    auto [it, added] = s.faces.try_emplace(std::make_tuple(family, index, boldFile));
    Face& face = it->second;
    if (added) {
        const std::string& file = boldFile ? s.families[family].bold : s.families[family].regular;
        if (const MappedFile* m = mapped(file))
            face.font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(m->data, static_cast<int>(m->size)), 1, 16, index);
        else face.font = TTF_OpenFontIndex(file.c_str(), 16, index);
        if (face.font) {
            face.px = 16;
            TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT_SUBPIXEL);
        } else {
            log("render: cannot open font " + file + ": " + TTF_GetError());
        }
    }
    return face.font ? &face : nullptr;
}

// Whether the family has a glyph for cp (its first face answers for a collection).
bool provides(int family, std::uint32_t cp) {
    Face* face = faceOf(family, 0, false);
    return face && TTF_GlyphIsProvided32(face->font, cp) != 0;
}

int familyFor(std::uint32_t cp) {
    State& s = state();
    auto it = s.familyOf.find(cp);
    if (it != s.familyOf.end()) return it->second;
    // Family 0 is also the answer when no family has the glyph, and that answer is cached too. It
    // is a valid index because load fails when no family opens.
    int found = 0;
    for (int f = 0; f < static_cast<int>(s.families.size()); ++f)
        if (provides(f, cp)) {
            found = f;
            break;
        }
    s.familyOf.emplace(cp, found);
    return found;
}

// Spaces, punctuation, digits and marks go with the letters around them.
bool neutral(std::uint32_t cp) { return !u_isalpha(static_cast<UChar32>(cp)); }

// The first character with a script of its own names the whole piece, so "1. Привет" is shaped as
// Cyrl. Only digits and punctuation leave the common code.
std::string scriptOf(const std::vector<std::uint32_t>& cps, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        UErrorCode err = U_ZERO_ERROR;
        UScriptCode sc = uscript_getScript(static_cast<UChar32>(cps[i]), &err);
        if (U_SUCCESS(err) && sc != USCRIPT_COMMON && sc != USCRIPT_INHERITED) {
            const char* name = uscript_getShortName(sc);
            if (name && std::char_traits<char>::length(name) == 4) return name;
        }
    }
    return "Zyyy";
}

// Splits one direction run [from, to) into pieces of one family each, in visual order.
void splitByFamily(const std::vector<std::uint32_t>& cps, size_t from, size_t to, bool rtl, std::vector<Piece>& out) {
    std::vector<int> fam(to - from, -1);
    for (size_t i = from; i < to; ++i)
        if (!neutral(cps[i])) fam[i - from] = familyFor(cps[i]);
    for (size_t i = from; i < to; ++i) {
        if (fam[i - from] >= 0) continue;
        int chosen = -1;
        if (i > from && provides(fam[i - from - 1], cps[i])) chosen = fam[i - from - 1];
        for (size_t j = i + 1; chosen < 0 && j < to; ++j)
            if (fam[j - from] >= 0 && !neutral(cps[j])) {
                if (provides(fam[j - from], cps[i])) chosen = fam[j - from];
                break;
            }
        fam[i - from] = chosen >= 0 ? chosen : familyFor(cps[i]);
    }
    std::vector<Piece> pieces;
    size_t start = from;
    for (size_t i = from; i <= to; ++i) {
        if (i < to && fam[i - from] == fam[start - from]) continue;
        if (i > start) {
            Piece p;
            p.family = fam[start - from];
            p.rtl = rtl;
            p.script = scriptOf(cps, start, i);
            for (size_t k = start; k < i; ++k) encode(cps[k], p.utf8);
            pieces.push_back(std::move(p));
        }
        start = i;
    }
    if (rtl) std::reverse(pieces.begin(), pieces.end());
    for (auto& p : pieces) out.push_back(std::move(p));
}

// A line as pieces in visual order, left to right.
std::vector<Piece> layout(const std::vector<std::uint32_t>& cps) {
    std::vector<Piece> out;
    if (cps.empty()) return out;
    if (std::none_of(cps.begin(), cps.end(), rightToLeftLetter)) {
        splitByFamily(cps, 0, cps.size(), false, out);
        return out;
    }
    // Bidirectional line: the paragraph direction comes from its first strong letter.
    std::vector<UChar> u16;
    std::vector<size_t> cpOf;  // UTF-16 index -> code point index
    for (size_t i = 0; i < cps.size(); ++i) {
        std::uint32_t cp = cps[i];
        // ICU counts in UTF-16 units, so a surrogate pair needs two entries in cpOf, both naming
        // the same code point. U+1F600 becomes D83D DE00.
        if (cp >= 0x10000) {
            u16.push_back(static_cast<UChar>(0xD800 + ((cp - 0x10000) >> 10)));
            cpOf.push_back(i);
            u16.push_back(static_cast<UChar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            u16.push_back(static_cast<UChar>(cp));
        }
        cpOf.push_back(i);
    }
    // End marker, so a run that reaches the end of the text can still look up its limit. For
    // U+05D0 U+1F600, cpOf is 0, 1, 1, 2.
    cpOf.push_back(cps.size());
    UErrorCode err = U_ZERO_ERROR;
    // ICU keeps a pointer to the text instead of a copy, so u16 must stay unchanged until the
    // object is closed.
    UBiDi* bidi = ubidi_openSized(static_cast<int32_t>(u16.size()), 0, &err);
    if (U_SUCCESS(err))
        ubidi_setPara(bidi, u16.data(), static_cast<int32_t>(u16.size()), UBIDI_DEFAULT_LTR, nullptr, &err);
    int32_t runs = U_SUCCESS(err) ? ubidi_countRuns(bidi, &err) : 0;
    // On an ICU error the line is still laid out, as one left-to-right run in logical order.
    if (U_FAILURE(err)) {
        if (bidi) ubidi_close(bidi);
        splitByFamily(cps, 0, cps.size(), false, out);
        return out;
    }
    // Visual runs come left to right, but their start and length are logical UTF-16 positions,
    // hence the mapping through cpOf.
    for (int32_t r = 0; r < runs; ++r) {
        int32_t start = 0, length = 0;
        UBiDiDirection dir = ubidi_getVisualRun(bidi, r, &start, &length);
        splitByFamily(cps, cpOf[start], cpOf[start + length], dir == UBIDI_RTL, out);
    }
    ubidi_close(bidi);
    return out;
}

// The family's face at px pixels per em; a bold weight the family has no file for is the
// regular face emboldened.
TTF_Font* fontFor(int family, int face, bool bold, int px) {
    const Family& f = state().families[family];
    const int index = f.collection ? face : 0;
    bool boldFile = bold && !f.bold.empty();
    Face* chosen = faceOf(family, index, boldFile);
    if (!chosen && boldFile) {
        boldFile = false;
        chosen = faceOf(family, index, false);
    }
    if (!chosen) return nullptr;
    const int style = bold && !boldFile ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(chosen->font) != style) TTF_SetFontStyle(chosen->font, style);
    if (chosen->px != px && TTF_SetFontSize(chosen->font, px) == 0) chosen->px = px;
    return chosen->px == px ? chosen->font : nullptr;
}

// Direction and script are settings on the shared cached font, left over from the previous piece,
// so they must be set again before every measurement or drawing.
TTF_Font* prepared(const Piece& p, int face, bool bold, int px) {
    TTF_Font* font = fontFor(p.family, face, bold, px);
    if (!font) return nullptr;
    TTF_SetFontDirection(font, p.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, p.script.c_str());
    return font;
}

// The letter after the size keeps it apart from text that begins with digits: bold "1" at 16
// pixels is "16b1". The CJK face needs no place here, as the text determines it.
std::string cacheKey(const std::string& utf8, int px, bool bold) {
    std::string key = std::to_string(px);
    key += bold ? 'b' : 'r';
    key += utf8;
    return key;
}

int clampPx(int px) { return std::clamp(px, 1, MAX_PIXELS); }

class FontMetrics : public TextMetrics {
public:
    // Returns the widest line, measured at a whole pixel size and scaled back. For size 12.4 the
    // text is measured at 12, and 60 pixels there become 60 * 12.4 / 12 = 62. Sizes beyond the
    // clamp are scaled the same way.
    double width(const std::string& utf8, double size, bool bold) override {
        // Written as a negation so that NaN also returns 0.
        if (!(size > 0) || utf8.empty()) return 0;
        int px = clampPx(static_cast<int>(std::lround(std::min(size, 1.0e6))));
        double widest = 0;
        size_t start = 0;
        // Lines are split here because decode would turn a newline into a space. The search always
        // ends, since the last line sets start past the size.
        while (start <= utf8.size()) {
            size_t nl = utf8.find('\n', start);
            if (nl == std::string::npos) nl = utf8.size();
            widest = std::max(widest, advance(utf8.substr(start, nl - start), px, bold));
            start = nl + 1;
        }
        return widest * size / px;
    }
};

}  // namespace

bool load() {
    State& s = state();
    if (s.attempted) return s.ok;
    s.attempted = true;
    if (!s.ttf) {
        if (TTF_Init() != 0) {
            log(std::string("render: the font engine did not start: ") + TTF_GetError());
            return false;
        }
        s.ttf = true;
    }
    for (const FamilySpec& spec : FAMILIES) {
        Family f;
        f.name = spec.name;
        f.regular = findFont(spec.regular);
        if (f.regular.empty()) continue;
        f.bold = findFont(spec.bold);
        f.collection = spec.collection;
        s.families.push_back(std::move(f));
        // The first family draws most text: it must open. The others open when a text needs them.
        if (s.families.size() == 1 && !faceOf(0, 0, false)) {
            s.families.clear();
            s.faces.clear();
        }
    }
    s.ok = !s.families.empty();
    if (!s.ok) {
        if (!s.warned) log("render: no font file found; text is measured by estimate and not drawn");
        s.warned = true;
        return false;
    }
    if (TTF_Font* main = fontFor(0, 0, false, 100)) {
        s.ascent = TTF_FontAscent(main) / 100.0;
        s.descent = -TTF_FontDescent(main) / 100.0;
    }
    static FontMetrics metrics;
    TextMetrics::install(&metrics);
    return true;
}

bool loaded() { return state().ok; }

void unload() {
    State& s = state();
    if (s.ok) TextMetrics::install(nullptr);
    for (auto& [k, face] : s.faces)
        if (face.font) TTF_CloseFont(face.font);
    s.faces.clear();
    for (auto& [file, m] : s.files)
        if (m.data) ::munmap(m.data, m.size);
    s.files.clear();
    s.families.clear();
    s.familyOf.clear();
    s.images.clear();
    s.imageBytes = 0;
    s.advances.clear();
    if (s.ttf) TTF_Quit();
    s.ttf = false;
    s.ok = false;
    s.attempted = false;
}

double ascentRatio() { return state().ascent; }

double descentRatio() { return state().descent; }

// Sums the widths of the pieces in whole pixels. A piece whose font is unavailable or cannot be
// measured adds nothing, and the total is cached regardless.
double advance(const std::string& utf8, int px, bool bold) {
    State& s = state();
    if (!s.ok || utf8.empty()) return 0;
    px = clampPx(px);
    std::string key = cacheKey(utf8, px, bold);
    auto it = s.advances.find(key);
    if (it != s.advances.end()) return it->second;
    auto cps = decode(utf8);
    int face = cjkFaceOf(cps);
    double total = 0;
    for (const Piece& p : layout(cps)) {
        int w = 0, h = 0;
        TTF_Font* font = prepared(p, face, bold, px);
        if (font && TTF_SizeUTF8(font, p.utf8.c_str(), &w, &h) == 0) total += w;
    }
    if (s.advances.size() >= MAX_ADVANCES) s.advances.clear();
    s.advances.emplace(std::move(key), total);
    return total;
}

std::shared_ptr<const LineImage> line(const std::string& utf8, int px, bool bold) {
    State& s = state();
    px = clampPx(px);
    if (!s.ok || utf8.empty()) return std::make_shared<LineImage>();
    std::string key = cacheKey(utf8, px, bold);
    auto it = s.images.find(key);
    if (it != s.images.end()) return it->second;

    auto cps = decode(utf8);
    int face = cjkFaceOf(cps);
    struct Drawn {
        SDL_Surface* surface;
        int advance, ascent;
    };
    std::vector<Drawn> drawn;
    int width = 0, above = 0, below = 0;
    for (const Piece& p : layout(cps)) {
        TTF_Font* font = prepared(p, face, bold, px);
        if (!font) continue;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, p.utf8.c_str(), &w, &h) != 0) continue;
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, p.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb = surf;  // the font engine draws ARGB; another format is converted
        if (surf && surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surf);
        }
        int ascent = TTF_FontAscent(font);
        drawn.push_back({argb, w, ascent});
        width += w;
        above = std::max(above, ascent);
        below = std::max(below, (argb ? argb->h : TTF_FontHeight(font)) - ascent);
    }
    auto img = std::make_shared<LineImage>();
    img->width = width;
    img->height = above + below;
    img->baseline = above;
    img->advance = width;
    img->coverage.assign(static_cast<size_t>(img->width) * img->height, 0);
    int pen = 0;
    for (const Drawn& d : drawn) {
        if (d.surface) {
            SDL_LockSurface(d.surface);
            int top = above - d.ascent;
            for (int y = 0; y < d.surface->h; ++y) {
                int ty = top + y;
                if (ty < 0 || ty >= img->height) continue;
                const auto* src = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(d.surface->pixels) + static_cast<size_t>(y) * d.surface->pitch);
                std::uint8_t* dst = img->coverage.data() + static_cast<size_t>(ty) * img->width;
                for (int x = 0; x < d.surface->w; ++x) {
                    int tx = pen + x;
                    if (tx < 0 || tx >= img->width) continue;
                    dst[tx] = std::max<std::uint8_t>(dst[tx], static_cast<std::uint8_t>(src[x] >> 24));
                }
            }
            SDL_UnlockSurface(d.surface);
            SDL_FreeSurface(d.surface);
        }
        pen += d.advance;
    }
    if (s.imageBytes + img->coverage.size() > MAX_IMAGE_BYTES) {
        s.images.clear();
        s.imageBytes = 0;
    }
    s.imageBytes += img->coverage.size();
    s.images.emplace(std::move(key), img);
    return img;
}

// Gives one name per piece from left to right, so a family repeats when another interrupts it.
std::vector<std::string> facesOf(const std::string& utf8) {
    std::vector<std::string> out;
    if (!state().ok) return out;
    for (const Piece& p : layout(decode(utf8))) out.push_back(state().families[p.family].name);
    return out;
}

std::vector<std::string> openedFaces() {
    std::vector<std::string> out;
    const State& s = state();
    for (const auto& [key, face] : s.faces) {
        if (!face.font) continue;
        const auto& [family, index, boldFile] = key;
        const std::string& file = boldFile ? s.families[family].bold : s.families[family].regular;
        out.push_back(std::filesystem::path(file).filename().string() + "#" + std::to_string(index));
    }
    return out;
}

}  // namespace rt::render::text
