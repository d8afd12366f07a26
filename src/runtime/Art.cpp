#include "runtime/Art.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "runtime/Registry.h"

namespace rt {

using nlohmann::json;

// Three digits are doubled and six get full alpha, so "#f80" becomes ff8800 and then 0xFFFF8800.
// Eight digits already start with alpha. Any other length gives no colour.
std::optional<Color> parseColor(const std::string& s) {
    if (s.size() < 2 || s[0] != '#') return std::nullopt;
    std::string h = s.substr(1);
    if (!std::all_of(h.begin(), h.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    if (h.size() == 3) h = {h[0], h[0], h[1], h[1], h[2], h[2]};
    if (h.size() == 6) return 0xFF000000u | static_cast<Color>(std::stoul(h, nullptr, 16));
    if (h.size() == 8) return static_cast<Color>(std::stoul(h, nullptr, 16));
    return std::nullopt;
}

namespace {

struct Parser {
    std::vector<std::string>& problems;
    std::string where;

    void bad(const std::string& msg) { problems.push_back(where + ": " + msg); }

    double num(const json& j, const char* key, double def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_number()) {
            bad(std::string("'") + key + "' is not a number");
            return def;
        }
        return j[key].get<double>();
    }
    std::vector<double> nums(const json& j, const char* key, size_t n) {
        std::vector<double> out;
        const json& a = j[key];
        if (!a.is_array() || a.size() != n) {
            bad(std::string("'") + key + "' needs " + std::to_string(n) + " numbers");
            return std::vector<double>(n, 0);
        }
        for (auto& v : a) out.push_back(v.is_number() ? v.get<double>() : (bad("not a number"), 0.0));
        return out;
    }
    Color color(const json& j, const char* key, Color def) {
        if (!j.contains(key)) return def;
        if (!j[key].is_string()) {
            bad(std::string("'") + key + "' is not a colour");
            return def;
        }
        auto c = parseColor(j[key].get<std::string>());
        if (!c) {
            bad("bad colour '" + j[key].get<std::string>() + "'");
            return def;
        }
        return *c;
    }
    Transform transform(const json& j, const Transform& def) {
        Transform t = def;
        t.x = num(j, "x", t.x);
        t.y = num(j, "y", t.y);
        t.scaleX = num(j, "scaleX", t.scaleX);
        t.scaleY = num(j, "scaleY", t.scaleY);
        if (j.contains("scale")) t.scaleX = t.scaleY = num(j, "scale", 1);
        t.rotation = num(j, "rotation", t.rotation);
        t.alpha = num(j, "alpha", t.alpha);
        return t;
    }

    Placement placement(const json& c, int frames, size_t index) {
        Placement p;
        if (!c.is_object()) {
            bad("child " + std::to_string(index) + " is not an object");
            return p;
        }
        if (c.contains("name")) {
            if (c["name"].is_string()) p.name = c["name"];
            else bad("child name is not a text");
        }
        p.from = 1;
        p.to = frames;
        if (c.contains("frames")) {
            const json& f = c["frames"];
            if (f.is_number_integer()) p.from = p.to = f.get<int>();
            else if (f.is_array() && f.size() == 2 && f[0].is_number_integer() && f[1].is_number_integer()) {
                p.from = f[0];
                p.to = f[1];
            } else bad("child '" + p.name + "': bad 'frames'");
        }
        p.at = transform(c, {});
        if (c.contains("to")) {
            if (c["to"].is_object()) p.tweenTo = transform(c["to"], p.at);
            else bad("child '" + p.name + "': 'to' is not an object");
        }
        if (c.contains("visible")) p.visible = c["visible"].is_boolean() ? c["visible"].get<bool>() : true;
        Look& l = p.look;
        l.fill = color(c, "fill", l.fill);
        l.hasFill = c.contains("fill") || !c.contains("line");
        if (c.contains("fill") && c["fill"].is_null()) l.hasFill = false;
        l.line = color(c, "line", 0);
        l.lineWidth = num(c, "lineWidth", c.contains("line") ? 2 : 0);
        if (c.contains("symbol")) {
            if (c["symbol"].is_string()) p.symbol = c["symbol"];
            else bad("child '" + p.name + "': 'symbol' is not a text");
        } else if (c.contains("rect")) {
            auto v = nums(c, "rect", 4);
            l.kind = Look::RECT;
            p.at.x += v[0];
            p.at.y += v[1];
            l.w = v[2];
            l.h = v[3];
        } else if (c.contains("roundRect")) {
            auto v = nums(c, "roundRect", 5);
            l.kind = Look::ROUND_RECT;
            p.at.x += v[0];
            p.at.y += v[1];
            l.w = v[2];
            l.h = v[3];
            l.radius = v[4];
        } else if (c.contains("ellipse")) {
            auto v = nums(c, "ellipse", 4);
            l.kind = Look::ELLIPSE;
            p.at.x += v[0] - v[2];
            p.at.y += v[1] - v[3];
            l.w = 2 * v[2];
            l.h = 2 * v[3];
        } else if (c.contains("polygon")) {
            l.kind = Look::POLYGON;
            const json& pts = c["polygon"];
            if (!pts.is_array() || pts.size() < 3) bad("child '" + p.name + "': a polygon needs 3 points");
            else
                for (auto& q : pts) {
                    if (q.is_array() && q.size() == 2 && q[0].is_number() && q[1].is_number())
                        l.points.push_back({q[0].get<double>(), q[1].get<double>()});
                    else bad("child '" + p.name + "': bad polygon point");
                }
        } else if (c.contains("text")) {
            l.kind = Look::TEXT;
            l.text = c["text"].is_string() ? c["text"].get<std::string>() : "";
            l.size = num(c, "size", 16);
            l.color = color(c, "color", 0xFF000000);
            l.bold = c.value("bold", false);
            l.mouseEnabled = c.value("mouseEnabled", false);
            if (c.contains("textId")) {
                if (c["textId"].is_string()) l.textId = c["textId"].get<std::string>();
                else bad("child '" + p.name + "': textId is not a string");
            }
            std::string a = c.value("align", std::string("left"));
            l.align = a == "center"  ? TextField::Align::CENTER
                      : a == "right" ? TextField::Align::RIGHT
                                     : TextField::Align::LEFT;
            if (c.contains("box")) {
                auto v = nums(c, "box", 4);
                p.at.x += v[0];
                p.at.y += v[1];
                l.w = v[2];
                l.h = v[3];
            } else {
                l.w = 200;
                l.h = l.size * 1.4;
            }
        } else {
            bad("child '" + p.name + "' has no symbol and no look");
        }
        if (p.from < 1 || p.to < p.from) bad("child '" + p.name + "': bad frame span");
        return p;
    }

    void symbol(const std::string& name, const json& j, Symbol& s) {
        s.name = name;
        if (!j.is_object()) {
            bad("not an object");
            return;
        }
        s.base = j.value("base", std::string());
        s.frames = j.contains("frames") ? static_cast<int>(num(j, "frames", 1)) : 0;  // 0: inherit
        if (j.contains("labels")) {
            if (!j["labels"].is_object()) bad("'labels' is not an object");
            else
                for (auto& [l, f] : j["labels"].items()) {
                    if (f.is_number_integer()) s.labels[l] = f.get<int>();
                    else bad("label '" + l + "' is not a frame number");
                }
        }
        if (j.contains("stops")) {
            const json& st = j["stops"];
            if (st.is_string() && st == "all") s.stops.insert(-1);
            else if (st.is_array())
                for (auto& f : st) {
                    if (f.is_number_integer()) s.stops.insert(f.get<int>());
                    else bad("a stop is not a frame number");
                }
            else bad("bad 'stops'");
        }
        s.button = j.value("button", false);
    }
};

}  // namespace

std::vector<std::string> ArtLibrary::loadText(const std::string& text, const std::string& fileName) {
    std::vector<std::string> problems;
    parseText(text, fileName, problems);
    // Resolving covers all loaded symbols, so the text may build on symbols from earlier loads,
    // and problems that remain in those are reported again.
    auto more = resolveAll();
    problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

// One file's symbols as read, each with its own problems; merged into the library in file order.
struct ParsedArt {
    struct Entry {
        std::string name;
        Symbol symbol;
        std::vector<std::string> problems;
    };
    std::vector<std::string> problems;  // of the file as a whole
    std::vector<Entry> symbols;
};

namespace {

ParsedArt parseArt(const std::string& text, const std::string& fileName) {
    ParsedArt out;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object()) {
        out.problems.push_back(fileName + ": not an art file (a JSON object with \"symbols\")");
        return out;
    }
    for (auto& [name, j] : doc["symbols"].items()) {
        ParsedArt::Entry e;
        e.name = name;
        Parser parse{e.problems, fileName + ": " + name};
        Symbol& s = e.symbol;
        s.file = fileName;
        parse.symbol(name, j, s);
        int frames = s.frames > 0 ? s.frames : 1;
        if (j.is_object() && j.contains("frames") == false && !s.base.empty()) frames = 0;
        if (j.is_object() && j.contains("children")) {
            if (!j["children"].is_array()) parse.bad("'children' is not a list");
            else {
                size_t i = 0;
                for (auto& c : j["children"]) {
                    Placement p = parse.placement(c, frames > 0 ? frames : 1 << 20, i++);
                    s.children.push_back(std::move(p));
                }
            }
        }
        if (j.is_object() && j.contains("remove") && j["remove"].is_array())
            for (auto& r : j["remove"])
                if (r.is_string()) s.removed.push_back(r.get<std::string>());
        out.symbols.push_back(std::move(e));
    }
    return out;
}

std::string readFile(const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

void ArtLibrary::parseText(const std::string& text, const std::string& fileName, std::vector<std::string>& problems) {
    ParsedArt parsed = parseArt(text, fileName);
    merge(parsed, problems);
}

void ArtLibrary::merge(ParsedArt& parsed, std::vector<std::string>& problems) {
    problems.insert(problems.end(), parsed.problems.begin(), parsed.problems.end());
    for (auto& e : parsed.symbols) {
        if (auto it = raw_.find(e.name); it != raw_.end()) {
            problems.push_back(e.symbol.file + ": " + e.name + ": defined twice (also in " + it->second.file + ")");
            continue;
        }
        problems.insert(problems.end(), e.problems.begin(), e.problems.end());
        raw_[e.name] = std::move(e.symbol);
    }
}

std::vector<std::string> ArtLibrary::loadDirectory(const std::string& dir) {
    std::vector<std::string> problems;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        problems.push_back(dir + ": cannot read the art folder (" + ec.message() + ")");
        return problems;
    }
    std::sort(files.begin(), files.end());
    // The files are read and parsed side by side (parsing is most of a start), then merged in
    // their sorted order, so the library and its problems are those of reading them in turn.
    std::vector<ParsedArt> parsed(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < files.size();) {
            try {
                parsed[i] = parseArt(readFile(files[i]), files[i].filename().string());
            } catch (const std::exception& e) {  // on a thread of its own, an exception would end the program
                parsed[i] = {};
                parsed[i].problems.push_back(files[i].filename().string() + ": could not be read (" + e.what() + ")");
            }
        }
    };
    size_t helpers = std::min<size_t>(files.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < helpers; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: this one takes the rest
        }
    }
    work();
    for (auto& t : pool) t.join();
    for (auto& p : parsed) merge(p, problems);
    parsed.clear();
#if defined(__GLIBC__)
    // Each parsing thread left an arena of freed documents: give those pages back.
    malloc_trim(0);
#endif
    auto more = resolveAll();
    problems.insert(problems.end(), more.begin(), more.end());
    return problems;
}

std::vector<std::string> ArtLibrary::resolveAll() {
    std::vector<std::string> problems;
    resolved_.clear();
    std::function<const Symbol*(const std::string&, int)> resolve = [&](const std::string& name,
                                                                        int depth) -> const Symbol* {
        if (auto it = resolved_.find(name); it != resolved_.end()) return &it->second;
        auto rit = raw_.find(name);
        if (rit == raw_.end()) return nullptr;
        const Symbol& raw = rit->second;
        Symbol s = raw;
        s.labels.clear();
        if (!raw.base.empty()) {
            const Symbol* base = depth < 32 ? resolve(raw.base, depth + 1) : nullptr;
            if (!base) {
                problems.push_back(raw.file + ": " + name + ": base '" + raw.base + "' is missing or circular");
            } else {
                std::set<std::string> removed(raw.removed.begin(), raw.removed.end());
                if (raw.frames == 0) s.frames = base->frames;
                s.labels = base->labels;
                if (s.stops.empty()) s.stops = base->stops;
                if (!raw.button) s.button = base->button;
                std::vector<Placement> kids;
                std::vector<Placement> own = raw.children;
                for (auto p : base->children) {
                    if (!p.name.empty() && removed.count(p.name)) continue;
                    auto o = std::find_if(own.begin(), own.end(),
                                          [&](const Placement& q) { return !q.name.empty() && q.name == p.name; });
                    if (o != own.end()) {
                        kids.push_back(*o);
                        own.erase(o);
                    } else kids.push_back(p);
                }
                kids.insert(kids.end(), own.begin(), own.end());
                s.children = std::move(kids);
            }
        }
        if (s.frames <= 0) s.frames = 1;
        for (auto& [l, f] : raw.labels) s.labels[l] = f;
        if (s.stops.count(-1)) {
            s.stops.clear();
            for (int f = 1; f <= s.frames; ++f) s.stops.insert(f);
        }
        for (auto& p : s.children) p.to = std::min(p.to, s.frames);
        for (auto& [l, f] : s.labels)
            if (f < 1 || f > s.frames)
                problems.push_back(raw.file + ": " + name + ": label '" + l + "' outside the frames");
        return &(resolved_[name] = std::move(s));
    };
    for (auto& [name, s] : raw_) resolve(name, 0);
    for (auto& [name, s] : resolved_)
        for (auto& p : s.children)
            if (!p.symbol.empty() && !resolved_.count(p.symbol) && !ClassRegistry::get().find(p.symbol))
                problems.push_back(s.file + ": " + name + ": places unknown symbol '" + p.symbol + "'");
    return problems;
}

// The pointer is good only until the next load or clear, because both empty resolved_.
const Symbol* ArtLibrary::find(const std::string& name) const {
    auto it = resolved_.find(name);
    return it == resolved_.end() ? nullptr : &it->second;
}

std::vector<std::string> ArtLibrary::symbolNames() const {
    std::vector<std::string> out;
    for (auto& [n, s] : resolved_) out.push_back(n);
    return out;
}

// raw_ has to go as well, or loading the same files again would report every symbol as defined
// twice. textLookup is kept.
void ArtLibrary::clear() {
    raw_.clear();
    resolved_.clear();
}

std::vector<std::string> ArtLibrary::validate(const std::string& className, const ArtNeeds& needs) const {
    std::vector<std::string> out;
    const Symbol* s = find(className);
    // A class that declares no needs may go without a symbol, and only one with needs is reported.
    bool needsArt = needs.minFrames > 0 || !needs.labels.empty() || !needs.children.empty();
    if (!s) {
        if (needsArt) out.push_back("class '" + className + "' has no symbol in the art");
        return out;
    }
    if (s->frames < needs.minFrames)
        out.push_back(className + ": needs " + std::to_string(needs.minFrames) + " frames, the art has " +
                      std::to_string(s->frames));
    for (auto& l : needs.labels)
        if (!s->labels.count(l)) out.push_back(className + ": no label '" + l + "'");
    for (auto& need : needs.children) {
        const Placement* p = findPlacement(*s, need.path, need.frame);
        if (!p) {
            out.push_back(className + ": no child '" + need.path + "' on frame " + std::to_string(need.frame));
        } else if (!kindMatches(*p, need.kind)) {
            out.push_back(className + ": child '" + need.path + "' is not " + kindName(need.kind));
        }
    }
    return out;
}

const Placement* ArtLibrary::findPlacement(const Symbol& owner, const std::string& path, int frame) const {
    const Symbol* at = &owner;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        auto it = std::find_if(at->children.begin(), at->children.end(),
                               [&](const Placement& p) { return p.name == name && p.from <= frame && frame <= p.to; });
        if (it == at->children.end()) return nullptr;
        if (slash == std::string::npos) return &*it;
        at = it->symbol.empty() ? nullptr : find(it->symbol);
        start = slash + 1;
        frame = 1;
    }
    return nullptr;
}

bool ArtLibrary::kindMatches(const Placement& p, ArtKind kind) const {
    switch (kind) {
    case ArtKind::ANY: return true;
    case ArtKind::TEXT: return p.symbol.empty() && p.look.kind == Look::TEXT;
    case ArtKind::CLIP:
    case ArtKind::BUTTON: {
        if (p.symbol.empty()) return false;
        // A class of the code decides its own type; an art symbol is a button or a clip.
        if (ClassRegistry::get().find(p.symbol)) return true;
        const Symbol* s = find(p.symbol);
        // A symbol that is not found passes here, since resolveAll has already reported it as
        // unknown. Otherwise the button flag must agree, so a button symbol does not satisfy a
        // need for a clip.
        return !s || s->button == (kind == ArtKind::BUTTON);
    }
    }
    return true;
}

const char* kindName(ArtKind kind) {
    switch (kind) {
    case ArtKind::ANY: return "an object";
    case ArtKind::CLIP: return "a clip";
    case ArtKind::BUTTON: return "a button";
    case ArtKind::TEXT: return "a text field";
    }
    return "an object";
}

// Checks against the art loaded at the time of the call, so it belongs after loading. Classes must
// be registered by then to be covered.
std::vector<std::string> ArtLibrary::validateRegistered() const {
    std::vector<std::string> out;
    for (ClassId id : ClassRegistry::get().all()) {
        auto p = validate(id->name, id->needs);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

}  // namespace rt
