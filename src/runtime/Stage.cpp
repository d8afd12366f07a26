/*
 * Routes pointer input through the display tree and keeps hover, press and drag state between
 * calls. A press, move or release updates the shared pointer, moves the dragged object, finds the
 * target by hit testing and passes an event from that target up through its parents. The
 * references in pressed_, over_ and dragged_ are weak, so an object destroyed between calls simply
 * drops out. A click needs pointerDown before pointerUp, because pointerUp compares its target
 * with the one remembered.
 */
#include "runtime/Stage.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace rt {

// ---- Stage ------------------------------------------------------------------------------

Stage::Stage() {
    kind_ = DisplayKind::STAGE;
    setClassName("Stage");
    name = "stage";
}

Stage::~Stage() = default;

void Stage::deviceTurned(Orientation to) {
    OrientationEvent changing(Event::ORIENTATION_CHANGING, orientation, to, true);
    if (!dispatchEvent(changing)) return;
    // Read after the first dispatch, because a handler may have called setOrientation. The second
    // event goes out once the field has changed, so its handlers read the new value.
    Orientation before = orientation;
    orientation = to;
    OrientationEvent changed(Event::ORIENTATION_CHANGE, before, to, false);
    dispatchEvent(changed);
}

namespace {

// GRAPHIC means something is hit but cannot be a target itself, so an enclosing container may
// claim it; target is set for TARGET alone.
enum class HitKind { MISS, GRAPHIC, TARGET };
struct Hit {
    HitKind kind = HitKind::MISS;
    DisplayObject* target = nullptr;
};

bool insideMask(const DisplayObject& o, Point stagePt) {
    const auto& m = o.mask();
    if (!m) return true;
    // The mask's bounding rectangle decides, not its drawn shape: a point in the empty corner of a
    // round mask still counts as inside.
    return m->getBounds(nullptr).contains(stagePt.x, stagePt.y);
}

// Ignores mouseEnabled and mouseChildren and asks just whether something is hit. toStage maps the
// object's own coordinates to the stage, so each child's matrix is multiplied on the right.
bool anyGraphic(const DisplayObject& o, Point stagePt, const Matrix& toStage) {
    if (!o.visible || o.isMask() || !insideMask(o, stagePt)) return false;
    Point local = toStage.inverted().apply(stagePt);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (auto& ch : c->children())
            if (anyGraphic(*ch, stagePt, toStage * ch->localMatrix())) return true;
        return c->hitOwn(local);
    }
    if (dynamic_cast<const TextField*>(&o)) return false;
    return o.hitOwn(local);
}

Hit hitObject(DisplayObject& o, Point stagePt, const Matrix& toStage) {
    if (!o.visible || o.isMask() || !insideMask(o, stagePt)) return {};
    Point local = toStage.inverted().apply(stagePt);
    auto* c = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!c) {
        // An enabled text field counts as a graphic of its container; a disabled one lets the
        // point through to what lies behind.
        if (auto* t = dynamic_cast<TextField*>(&o))
            return t->mouseEnabled && t->hitOwn(local) ? Hit{HitKind::GRAPHIC, nullptr} : Hit{};
        return o.hitOwn(local) ? Hit{HitKind::GRAPHIC, nullptr} : Hit{};
    }
    // An atomic container answers as a whole: any graphic below it gives the container itself,
    // whatever its children's mouse flags say.
    if (c->atomicTarget()) {
        if (!c->mouseEnabled) return {};
        return anyGraphic(*c, stagePt, toStage) ? Hit{HitKind::TARGET, c} : Hit{};
    }
    const auto& kids = c->children();
    // Runs from the last child to the first, so a later child wins over an earlier one at the same
    // point.
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
        DisplayObject& ch = *kids[i];
        Hit h = hitObject(ch, stagePt, toStage * ch.localMatrix());
        if (h.kind == HitKind::MISS) continue;
        if (h.kind == HitKind::TARGET && c->mouseChildren) return h;
        // Graphics of this container (or children it does not let through) make it the target.
        if (c->mouseEnabled) return {HitKind::TARGET, c};
        if (h.kind == HitKind::TARGET) return {};  // mouseChildren off and not enabled
    }
    // The container's own graphics are tried after its children have all let the point pass.
    if (c->hitOwn(local) && c->mouseEnabled) return {HitKind::TARGET, c};
    return {};
}

}  // namespace

// Does not return null: a point that hits nothing, or a bare graphic directly on the stage, yields
// the stage itself.
DisplayObject* Stage::hitTest(Point p) const {
    auto* self = const_cast<Stage*>(this);
    const auto& kids = children();
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
        DisplayObject& ch = *kids[i];
        Hit h = hitObject(ch, p, localMatrix() * ch.localMatrix());
        if (h.kind == HitKind::TARGET && mouseChildren) return h.target;
        if (h.kind != HitKind::MISS) return self;
    }
    return self;
}

std::optional<Point> Stage::tapPoint(const DisplayObject& o) const {
    if (!o.visible || o.stage() != this) return std::nullopt;
    Matrix toStage = o.concatenatedMatrix();
    // Both tests are needed: the object must be hit at p, and the real target must be the object
    // or one of its descendants.
    auto takes = [&](Point p) {
        if (!anyGraphic(o, p, toStage)) return false;
        for (const DisplayObject* t = hitTest(p); t; t = t->parent())
            if (t == &o) return true;
        return false;
    };
    Rect b = o.getBounds(nullptr);
    double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
    double x1 = std::min<double>(WIDTH, b.x + b.width), y1 = std::min<double>(HEIGHT, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    Point middle{b.x + b.width / 2, b.y + b.height / 2};
    if (middle.x >= x0 && middle.x < x1 && middle.y >= y0 && middle.y < y1 && takes(middle)) return middle;
    // A grid of at most 64 x 64 points over the visible part of the bounds.
    const double step = std::max(1.0, std::max(x1 - x0, y1 - y0) / 64);
    std::vector<Point> hits;
    double sx = 0, sy = 0;
    // Samples sit in the middle of each cell. A full 800 x 480 area gives a step of 12.5, hence 64
    // columns and 38 rows.
    for (double y = y0 + step / 2; y < y1; y += step)
        for (double x = x0 + step / 2; x < x1; x += step)
            if (takes({x, y})) {
                hits.push_back({x, y});
                sx += x;
                sy += y;
            }
    if (hits.empty()) return std::nullopt;
    // The average can fall in a hole, as with a ring, so the sample nearest to it is returned
    // instead.
    Point centre{sx / hits.size(), sy / hits.size()};
    auto dist = [&](Point p) { return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y); };
    return *std::min_element(hits.begin(), hits.end(), [&](Point a, Point b) { return dist(a) < dist(b); });
}

// Lists the target first and the root last. The shared pointers keep the objects alive while
// handlers run; an object not owned by a shared_ptr is skipped.
std::vector<DisplayPtr> Stage::pathOf(DisplayObject* target) const {
    std::vector<DisplayPtr> path;
    for (DisplayObject* o = target; o; o = o->parent())
        if (auto p = std::dynamic_pointer_cast<DisplayObject>(o->weak_from_this().lock())) path.push_back(p);
    return path;
}

void Stage::deliver(const std::vector<DisplayPtr>& path, MouseEvent& e) {
    if (path.empty()) return;
    e.setTarget(path.front().get());
    for (size_t i = 0; i < path.size(); ++i) {
        auto& o = path[i];
        // Local coordinates are recomputed for each object on the path, while the target stays the
        // first one.
        Point l = o->globalToLocal({e.stageX, e.stageY});
        e.localX = l.x;
        e.localY = l.y;
        o->deliver(e);
        if (e.propagationStopped() || (i == 0 && !e.bubbles())) break;
    }
}

std::vector<DisplayPtr> Stage::deliverAt(const std::string& type, double x, double y) {
    pointer = {x, y};
    // Must precede the hit test, so that the dragged object is tested at its new place.
    moveDragged();
    // The path is fixed now: objects removed by a handler still pass the event on.
    auto path = pathOf(hitTest(pointer));
    MouseEvent e(type, x, y);
    deliver(path, e);
    return path;
}

void Stage::pointerDown(double x, double y) {
    auto path = deliverAt(Event::MOUSE_DOWN, x, y);
    if (!path.empty()) pressed_ = over_ = path.front();
}

void Stage::pointerMove(double x, double y) {
    pointer = {x, y};
    moveDragged();  // a dragged object stays under the finger
    auto old = over_.lock();
    // The old object hears that the pointer left before the move is delivered. MOUSE_OUT travels
    // up its parents, ROLL_OUT goes to that object alone.
    if (old && old.get() != hitTest({x, y})) {
        MouseEvent out(Event::MOUSE_OUT, x, y);
        deliver(pathOf(old.get()), out);
        MouseEvent roll(Event::ROLL_OUT, x, y, false);
        old->dispatchEvent(roll);
    }
    auto path = deliverAt(Event::MOUSE_MOVE, x, y);
    if (!path.empty()) over_ = path.front();
}

void Stage::pointerUp(double x, double y) {
    auto path = deliverAt(Event::MOUSE_UP, x, y);
    auto pressed = pressed_.lock();
    // Cleared whether or not a click follows, so one press gives at most one click.
    pressed_.reset();
    if (pressed && !path.empty() && pressed == path.front()) {
        MouseEvent click(Event::CLICK, x, y);
        deliver(path, click);
    }
}

void Stage::tap(double x, double y) {
    pointerDown(x, y);
    pointerUp(x, y);
}

void Stage::setDragged(DisplayObjectContainer* obj, bool lockCenter, std::optional<Rect> bounds) {
    auto p = std::dynamic_pointer_cast<DisplayObject>(obj->weak_from_this().lock());
    if (!p) return;
    dragged_ = p;
    dragBounds_ = bounds;
    if (lockCenter || !obj->parent()) {
        dragOffset_ = {0, 0};
    } else {
        // The offset is kept in the parent's coordinates. With the pointer at (120, 80) and the
        // object at (100, 70) it is (20, 10), so moving to (150, 90) puts the object at (130, 80).
        Point inParent = obj->parent()->globalToLocal(pointer);
        dragOffset_ = {inParent.x - obj->x, inParent.y - obj->y};
    }
}

void Stage::clearDragged(DisplayObjectContainer* obj) {
    // Ending the drag of an object that is not the dragged one changes nothing.
    if (dragged_.lock().get() == obj) dragged_.reset();
}

void Stage::moveDragged() {
    auto d = dragged_.lock();
    if (!d || !d->parent()) return;
    Point inParent = d->parent()->globalToLocal(pointer);
    double nx = inParent.x - dragOffset_.x, ny = inParent.y - dragOffset_.y;
    if (dragBounds_) {
        // std::clamp needs its low end not above its high end, so a negative width counts as 0 and
        // pins x. With x 10 and width 50, a wanted 75 becomes 60.
        nx = std::clamp(nx, dragBounds_->x, dragBounds_->x + std::max(0.0, dragBounds_->width));
        ny = std::clamp(ny, dragBounds_->y, dragBounds_->y + std::max(0.0, dragBounds_->height));
    }
    d->x = nx;
    d->y = ny;
}

}  // namespace rt
