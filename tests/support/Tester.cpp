#include "support/Tester.h"

#include <sstream>

#include "runtime/Script.h"

namespace testsupport {

namespace {
std::string nameOf(const rt::DisplayObject* o) {
    std::string path;
    for (; o; o = o->parent())
        if (!o->name.empty()) path = o->name + (path.empty() ? "" : "/" + path);
    return path.empty() ? "<unnamed>" : path;
}
}  // namespace

bool Tester::within(const rt::DisplayObject* hit, const rt::DisplayObject* obj) {
    for (auto* o = hit; o; o = o->parent())
        if (o == obj) return true;
    return false;
}

void Tester::frames(int n) {
    auto& r = runtimeNow();
    // The target is a tick count, not a time: the clock moves 1 ms at a time, so the loop stops at
    // the first step that reaches it.
    auto target = r.scheduler().tickCount() + static_cast<std::uint64_t>(n);
    while (r.scheduler().tickCount() < target) r.advance(1);
}

rt::DisplayObject* Tester::find(const std::string& path) const {
    return rt::findByNamePath(runtimeNow().stage(), path);
}

rt::DisplayObject* Tester::findOrFail(const std::string& path) const {
    auto* o = find(path);
    if (!o) ADD_FAILURE() << "no visible object named '" << path << "'";
    return o;
}

bool Tester::canTap(const rt::DisplayObject* o) {
    auto& r = runtimeNow();
    return o && !r.videoPlaying() && r.stage().tapPoint(*o).has_value();
}

bool Tester::tapOn(const rt::DisplayObject* o, const rt::DisplayObject* avoid) {
    if (!o) {
        ADD_FAILURE() << "tap on no object";
        return false;
    }
    auto& r = runtimeNow();
    // Pumping must come before the checks, so that they judge the stage as it stands once this
    // work has run.
    r.scheduler().pump();  // as the input's own turn begins
    if (r.videoPlaying()) {
        ADD_FAILURE() << "tap on " << nameOf(o) << " while a video takes every tap";
        return false;
    }
    auto p = r.stage().tapPoint(*o);
    if (!p) {
        ADD_FAILURE() << nameOf(o) << " takes a tap nowhere (hidden, off the stage, covered, or it draws nothing)";
        return false;
    }
    if (avoid && within(r.stage().hitTest(*p), avoid)) {
        p = pointAwayFrom(*o, *avoid);
        if (!p) {
            ADD_FAILURE() << nameOf(o) << " takes a tap only on " << nameOf(avoid);
            return false;
        }
    }
    r.tap(p->x, p->y);
    return true;
}

// Tries the centres of a 64 by 64 grid over the object's bounds and keeps the one nearest the
// middle that hits o but not avoid. With bounds 128 wide, the columns lie 1, 3, 5 and so on from
// the left edge. A free spot smaller than a cell can be missed, which gives an empty result.
std::optional<rt::Point> Tester::pointAwayFrom(const rt::DisplayObject& o, const rt::DisplayObject& avoid) {
    auto& stage = runtimeNow().stage();
    rt::Rect b = o.getBounds(nullptr);
    rt::Point middle{b.x + b.width / 2, b.y + b.height / 2};
    std::optional<rt::Point> best;
    double bestDist = 0;
    const int n = 64;
    for (int iy = 0; iy < n; ++iy)
        for (int ix = 0; ix < n; ++ix) {
            rt::Point p{b.x + b.width * (ix + 0.5) / n, b.y + b.height * (iy + 0.5) / n};
            if (p.x < 0 || p.y < 0 || p.x >= stage.stageWidth() || p.y >= stage.stageHeight()) continue;
            auto* hit = stage.hitTest(p);
            if (!within(hit, &o) || within(hit, &avoid)) continue;
            double d = (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
            if (!best || d < bestDist) best = p, bestDist = d;
        }
    return best;
}

void Tester::tapOnUnchecked(const rt::DisplayObject* o) {
    if (!o) {
        ADD_FAILURE() << "tap on no object";
        return;
    }
    rt::Rect b = o->getBounds(nullptr);
    runtimeNow().tap(b.x + b.width / 2, b.y + b.height / 2);
}

void Tester::drag(double x1, double y1, double x2, double y2, std::int64_t ms) {
    std::ostringstream line, out;
    // 17 significant digits let each double survive the trip through the script text unchanged.
    line.precision(17);
    line << "drag " << x1 << " " << y1 << " " << x2 << " " << y2 << " " << ms;
    rt::ScriptRunner runner(runtimeNow(), out);
    std::string error;
    if (!runner.run(line.str(), error)) ADD_FAILURE() << line.str() << ": " << error;
}

nlohmann::json Tester::stored(const std::string& record, const std::string& key, const std::string& field) {
    auto& data = runtimeNow().storage().record(record).data;
    auto it = data.find(field);
    if (it == data.end()) return nullptr;
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so ends as null too.
    auto map = nlohmann::json::parse(it->second, nullptr, false);
    if (!map.is_object() || !map.contains(key)) return nullptr;
    return map[key];
}

std::vector<std::string> Tester::requestUrls() {
    std::vector<std::string> out;
    for (auto& r : requests()) out.push_back(r.url);
    return out;
}

}  // namespace testsupport
