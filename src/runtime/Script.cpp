#include "runtime/Script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/VideoCover.h"

namespace rt {

using nlohmann::json;

// Recurses through the children in list order. An object that is not a MovieClip reports frame 1
// of 1, so these keys are present on every node; "text" appears on text fields alone.
json dumpTree(const DisplayObject& o) {
    json j;
    j["name"] = o.name;
    j["class"] = o.className();
    if (auto* mc = dynamic_cast<const MovieClip*>(&o)) {
        j["frame"] = mc->currentFrame();
        j["totalFrames"] = mc->totalFrames();
    } else {
        j["frame"] = 1;
        j["totalFrames"] = 1;
    }
    j["visible"] = o.visible;
    j["x"] = o.x;
    j["y"] = o.y;
    if (auto* t = dynamic_cast<const TextField*>(&o)) j["text"] = t->text();
    json kids = json::array();
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (auto& ch : c->children()) kids.push_back(dumpTree(*ch));
    j["children"] = kids;
    return j;
}

namespace {

// Empty parts are dropped, so "/a//b/" gives the same two names as "a/b", and "/" gives none.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (!part.empty()) out.push_back(part);
    return out;
}

// Walks up once, taking the nearest ancestor for each wanted name from the right. For
// "menu/list/play" it looks for "list" and then "menu", skipping other ancestors between them. A
// single name starts with want at -1 and matches at once.
bool ancestorsMatch(const DisplayObject* o, const std::vector<std::string>& names) {
    // names.back() is o's own name; the rest must appear up the chain in order.
    int want = static_cast<int>(names.size()) - 2;
    for (const DisplayObject* p = o->parent(); p && want >= 0; p = p->parent())
        if (p->name == names[want]) --want;
    return want < 0;
}

void visit(DisplayObject& o, const std::vector<std::string>& names, DisplayObject*& found) {
    // Returning here skips the whole subtree: a visible child of a hidden parent is not found.
    if (!o.visible) return;
    if (o.name == names.back() && ancestorsMatch(&o, names)) found = &o;  // later = on top
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
        for (auto& ch : c->children()) visit(*ch, names, found);
}

}  // namespace

DisplayObject* findByNamePath(Stage& stage, const std::string& path) {
    auto names = splitPath(path);
    if (names.empty()) return nullptr;
    DisplayObject* found = nullptr;
    // The walk starts at the stage's children, so the stage itself is never the result, though its
    // name can still match as an ancestor.
    for (auto& ch : stage.children()) visit(*ch, names, found);
    return found;
}

void ScriptRunner::drag(double x1, double y1, double x2, double y2, std::int64_t ms) {
    // One move per frame of the clock, at least one: the finger's path is a straight line.
    const std::int64_t frame = 1000 / Scheduler::FRAME_RATE;
    // Rounds up to whole frames of 41 ms: a 300 ms drag gives (300 + 40) / 41 = 8 moves, and 0 ms
    // still gives one.
    const std::int64_t steps = std::max<std::int64_t>(1, (ms + frame - 1) / frame);
    rt_.pointerDown(x1, y1);
    std::int64_t done = 0;
    for (std::int64_t i = 1; i <= steps; ++i) {
        // Measured from the start of the drag rather than step by step, so the rounding cancels
        // out: with 8 steps the times are 37, 75, 112 and so on, and the last is exactly 300.
        std::int64_t at = ms * i / steps;
        rt_.advance(at - done);
        done = at;
        double f = static_cast<double>(i) / steps;
        rt_.pointerMove(x1 + (x2 - x1) * f, y1 + (y2 - y1) * f);
    }
    rt_.pointerUp(x2, y2);
}

bool ScriptRunner::run(const std::string& rawLine, std::string& error) {
    std::string line = rawLine;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string cmd;
    if (!(in >> cmd)) return true;
    auto parse = [](const std::string& tok, double& v) {
        try {
            size_t used = 0;
            v = std::stod(tok, &used);
            return used == tok.size();
        } catch (...) {
            return false;
        }
    };
    auto number = [&](double& v) {
        std::string tok;
        return in >> tok && parse(tok, v);
    };
    auto noMore = [&] {
        std::string extra;
        if (in >> extra) {
            error = "unexpected '" + extra + "'";
            return false;
        }
        return true;
    };
    if (cmd == "wait") {
        double ms;
        if (!number(ms) || ms < 0) {
            error = "wait needs a number of milliseconds";
            return false;
        }
        if (!noMore()) return false;
        rt_.advance(static_cast<std::int64_t>(ms));
    } else if (cmd == "tap") {
        double x, y;
        if (!number(x) || !number(y)) {
            error = "tap needs X and Y";
            return false;
        }
        if (!noMore()) return false;
        rt_.tap(x, y);
    } else if (cmd == "tap-on") {
        std::string path;
        if (!(in >> path)) {
            error = "tap-on needs a name";
            return false;
        }
        if (!noMore()) return false;
        rt_.scheduler().pump();
        DisplayObject* o = findByNamePath(rt_.stage(), path);
        if (!o) {
            error = "no visible object named '" + path + "'";
            return false;
        }
        auto p = rt_.stage().tapPoint(*o);
        if (!p) {
            error = "'" + path + "' takes a tap nowhere (covered, or it draws nothing there)";
            return false;
        }
        rt_.tap(p->x, p->y);
    } else if (cmd == "drag") {
        double x1, y1, x2, y2, ms = DRAG_MS;
        if (!number(x1) || !number(y1) || !number(x2) || !number(y2)) {
            error = "drag needs X1 Y1 X2 Y2 and may take MS";
            return false;
        }
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
            error = "drag needs finite X1 Y1 X2 Y2";
            return false;
        }
        if (std::string tok; in >> tok && (!parse(tok, ms) || !(ms >= 0 && ms <= DRAG_MAX_MS))) {
            error = "drag's MS must be a number of milliseconds from 0 to " + std::to_string(int(DRAG_MAX_MS));
            return false;
        }
        if (!noMore()) return false;
        drag(x1, y1, x2, y2, static_cast<std::int64_t>(ms));
    } else if (cmd == "screen") {
        std::string cls;
        if (!(in >> cls)) {
            error = "screen needs a class name";
            return false;
        }
        if (!noMore()) return false;
        if (!showScreen) {
            error = "this program shows no screens by name";
            return false;
        }
        if (!showScreen(cls, error)) return false;
    } else if (cmd == "settle") {
        if (!noMore()) return false;
        rt_.scheduler().settle();
    } else if (cmd == "back") {
        if (!noMore()) return false;
        rt_.back();
    } else if (cmd == "deactivate") {
        if (!noMore()) return false;
        rt_.deactivate();
    } else if (cmd == "activate") {
        if (!noMore()) return false;
        rt_.activate();
    } else if (cmd == "quit") {
        if (!noMore()) return false;
        quit_ = true;
    } else if (cmd == "screenshot") {
        std::string file;
        if (!(in >> file)) {
            error = "screenshot needs a file";
            return false;
        }
        if (!noMore()) return false;
        rt_.scheduler().pump();
        BitmapData img(static_cast<int>(std::lround(Stage::WIDTH * shotScale_)),
                       static_cast<int>(std::lround(Stage::HEIGHT * shotScale_)));
        drawScreen(rt_, img, 0xFF000000, shotScale_);
        std::string why;
        if (!img.savePng(file, &why)) {
            error = "cannot write '" + file + "': " + why;
            return false;
        }
    } else if (cmd == "dump") {
        std::string file;
        if (!(in >> file)) {
            error = "dump needs a file or -";
            return false;
        }
        if (!noMore()) return false;
        rt_.scheduler().pump();
        std::string text = dumpText(rt_.stage());
        if (file == "-") {
            out_ << text << "\n";
            out_.flush();
        } else {
            std::ofstream f(file, std::ios::binary | std::ios::trunc);
            f << text << "\n";
            if (!f) {
                error = "cannot write '" + file + "'";
                return false;
            }
        }
    } else {
        error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

}  // namespace rt
