/*
 * Keeps the tree of display objects, plays timelines that add and remove children by frame, fits
 * text into its box and routes pointer input through the tree. Parents own their children through
 * shared pointers while children point back with raw ones, so both sides are always changed
 * together. Listeners and frame scripts may change the tree in the middle of an operation; for
 * that reason the code works on snapshots, holds shared pointers across callbacks and checks
 * parents again afterwards. Pointer positions arrive in stage coordinates and are converted into
 * an object's own space for each test or delivery.
 */
#include "runtime/Display.h"

#include <algorithm>

#include "runtime/Art.h"
#include "runtime/Registry.h"
#include "runtime/Render.h"
#include "runtime/Runtime.h"

namespace rt {

namespace {

// Objects with enter-frame listeners; the runtime broadcasts to those on the stage.
struct FrameListener {
    // Not owned, and to be used only while watch reports it alive.
    DisplayObject* obj;
    OwnerWatch watch;
};
// Created on first use, so an object can register before this file's globals are set up.
std::vector<FrameListener>& frameListeners() {
    static std::vector<FrameListener> v;
    return v;
}

// Gives the runtime a reference, so that an object removed by its own handler is not destroyed
// while that handler still runs. Without a runtime, only the caller's reference keeps it.
void keepUntilTurnEnds(DisplayPtr p) {
    if (p && Runtime::exists()) Runtime::get().defer(std::move(p));
}

}  // namespace

// Works in two passes. The targets are collected as shared pointers first, because a listener may
// register further objects and so reallocate the list; those are first called in the next
// broadcast.
void broadcastEnterFrame() {
    auto& v = frameListeners();
    v.erase(std::remove_if(v.begin(), v.end(), [](const FrameListener& f) { return !f.watch.alive(); }),
            v.end());
    std::vector<DisplayPtr> targets;
    for (auto& f : v) {
        // An object whose listener was removed is skipped but keeps its entry, which
        // onListenerAdded() finds if it listens again.
        if (!f.obj->onStage() || !f.obj->hasEventListener(Event::ENTER_FRAME)) continue;
        if (auto p = std::dynamic_pointer_cast<DisplayObject>(f.obj->weak_from_this().lock()))
            targets.push_back(p);
    }
    for (auto& t : targets) {
        // The handler of an earlier target may have taken this one off the stage.
        if (!t->onStage()) continue;
        Event e(Event::ENTER_FRAME);
        t->dispatchEvent(e);
    }
}

// ---- DisplayObject ----------------------------------------------------------------------

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    // The mask may be shared and live on, and its back pointer is raw, so it must be cleared here.
    if (mask_) mask_->maskOf_ = nullptr;
    if (maskOf_ && maskOf_->mask_.get() == this) maskOf_->mask_.reset();
}

// Climbs to the root and gives null unless that root is a Stage, as for a detached branch.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

// Each ancestor's matrix is multiplied in from the left, so a point passes through the object's
// own transform first and the root's last.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

// Uses the runtime's stage even for an object that is not on it. Without a runtime, a default
// point is converted instead.
double DisplayObject::mouseX() const {
    Point p = Runtime::exists() ? Runtime::get().stage().pointer : Point{};
    return globalToLocal(p).x;
}

double DisplayObject::mouseY() const {
    Point p = Runtime::exists() ? Runtime::get().stage().pointer : Point{};
    return globalToLocal(p).y;
}

// Maps the contents up to the root and, when a space is given, back down through its inverse. Null
// means root coordinates. The result is an upright box, so a rotated object gets one that encloses
// it.
Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect local = contentBounds();
    Matrix toStage = concatenatedMatrix();
    Matrix m = space ? space->concatenatedMatrix().inverted() * toStage : toStage;
    return m.mapRect(local);
}

// Measured in the parent's space, so scale and rotation count.
double DisplayObject::width() const { return localMatrix().mapRect(contentBounds()).width; }
double DisplayObject::height() const { return localMatrix().mapRect(contentBounds()).height; }

// Sets the scale against the unscaled contents: with contents 50 wide, a width of 100 gives scaleX
// 2. Empty contents would mean a division by zero, so the scale then stays as it is.
void DisplayObject::setWidth(double w) {
    double cw = contentBounds().width;
    if (cw > 0) scaleX = w / cw;
}

void DisplayObject::setHeight(double h) {
    double ch = contentBounds().height;
    if (ch > 0) scaleY = h / ch;
}

// The back pointer is cleared before the exchange and set after it, so setting the same mask again
// leaves both links intact.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (mask_) mask_->maskOf_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->maskOf_ = this;
}

void DisplayObject::notifyStage(bool added) {
    Event e(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    dispatchEvent(e);
}

// An object is listed once, however many listeners it adds. The alive test matters because a new
// object can get the address of a destroyed one whose entry has not been swept out yet.
void DisplayObject::onListenerAdded(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    auto& v = frameListeners();
    for (auto& f : v)
        if (f.obj == this && f.watch.alive()) return;
    v.push_back({this, OwnerWatch(this)});
}

// ---- Graphics ---------------------------------------------------------------------------

Rect GraphicsItem::bounds() const {
    // A polygon is measured by its points, the other kinds by their rectangle. The line width is
    // not counted.
    if (kind == POLYGON) {
        if (points.empty()) return {};
        double l = points[0].x, t = points[0].y, r = l, b = t;
        for (auto& p : points) {
            l = std::min(l, p.x); t = std::min(t, p.y);
            r = std::max(r, p.x); b = std::max(b, p.y);
        }
        return {l, t, r - l, b - t};
    }
    return {x, y, w, h};
}

// Tests the area of the shape, whether or not it has a fill.
bool GraphicsItem::contains(Point p) const {
    switch (kind) {
    case RECT:
    case ROUND_RECT:
    case BITMAP_RECT: return Rect{x, y, w, h}.contains(p.x, p.y);
    case ELLIPSE: {
        // A flat ellipse has no inside, and its radius would divide by zero below.
        if (w <= 0 || h <= 0) return false;
        // Scales the ellipse to a unit circle. For one of 20 by 10 at the origin, the point (15,
        // 5) gives dx 0.5 and dy 0, so the sum is 0.25 and the point is inside.
        double rx = w / 2, ry = h / 2, dx = (p.x - x - rx) / rx, dy = (p.y - y - ry) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case POLYGON: {
        bool in = false;
        // Even-odd rule: each edge that crosses the ray to the right of the point flips the
        // answer. For an empty polygon j wraps around, but the body never runs.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point &a = points[i], &b = points[j];
            // The first test passes over horizontal edges, so the division never has a zero below
            // it, and it counts a corner shared by two edges consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    }
    }
    return false;
}

// The alpha goes into the top byte, rounded: 0.5 gives 0.5 * 255 + 0.5 = 128. Dropping the bitmap
// makes the following rectangles plain again.
void Graphics::beginFill(Color rgb, double alpha) {
    unsigned a = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    fill_ = (rgb & 0xFFFFFF) | (a << 24);
    hasFill_ = true;
    bitmap_.reset();
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bmp) {
    bitmap_ = std::move(bmp);
    hasFill_ = true;
}

// The line style stays in force until it is set again; endFill() does not touch it.
void Graphics::lineStyle(double width, Color rgb, double alpha) {
    unsigned a = static_cast<unsigned>(std::clamp(alpha, 0.0, 1.0) * 255 + 0.5);
    lineWidth_ = width;
    line_ = (rgb & 0xFFFFFF) | (a << 24);
}

void Graphics::endFill() {
    hasFill_ = false;
    bitmap_.reset();
}

// The current style is copied into the item, so a later change of fill or line affects only shapes
// drawn after it.
void Graphics::drawRect(double x, double y, double w, double h) {
    GraphicsItem it;
    it.kind = bitmap_ ? GraphicsItem::BITMAP_RECT : GraphicsItem::RECT;
    it.x = x; it.y = y; it.w = w; it.h = h;
    it.fill = fill_; it.hasFill = hasFill_; it.bitmap = bitmap_;
    it.line = line_; it.lineWidth = lineWidth_;
    items_.push_back(std::move(it));
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
    drawRect(x, y, w, h);
    // A rectangle with a bitmap fill keeps its kind and so its square corners.
    if (items_.back().kind == GraphicsItem::RECT) {
        items_.back().kind = GraphicsItem::ROUND_RECT;
        items_.back().radius = radius;
    }
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    drawRect(x, y, w, h);
    // Ellipses take no bitmap and keep only the plain fill that drawRect() copied.
    items_.back().kind = GraphicsItem::ELLIPSE;
    items_.back().bitmap.reset();
}

void Graphics::drawPolygon(std::vector<Point> pts) {
    GraphicsItem it;
    it.kind = GraphicsItem::POLYGON;
    it.points = std::move(pts);
    it.fill = fill_; it.hasFill = hasFill_;
    it.line = line_; it.lineWidth = lineWidth_;
    items_.push_back(std::move(it));
}

Rect Graphics::bounds() const {
    Rect r;
    for (auto& it : items_) r = r.united(it.bounds());
    return r;
}

bool Graphics::contains(Point p) const {
    return std::any_of(items_.begin(), items_.end(), [&](const GraphicsItem& it) { return it.contains(p); });
}

Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, double(bitmapData->width()), double(bitmapData->height())};
}

// ---- TextField ----------------------------------------------------------------------------

namespace {

// Stands in until real metrics are installed, and guesses widths from the kind of character
// without any font.
class EstimateMetrics : public TextMetrics {
public:
    double width(const std::string& s, double size, bool bold) override {
        double w = 0;
        for (size_t i = 0; i < s.size();) {
            unsigned char c = s[i];
            // The first byte of a UTF-8 character tells its length. Characters of three or more
            // bytes count as a full font size wide: at size 20 such a one takes 20, a Latin letter
            // 11, or 12 in bold.
            int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            w += len >= 3 ? size : size * (bold ? 0.6 : 0.55);
            i += len;
        }
        return w;
    }
};
EstimateMetrics estimate;
// Not owned; it must live until another one, or null, is installed.
TextMetrics* installedMetrics = nullptr;
unsigned metricsGeneration = 0;  // laid-out texts measure again after a change of metrics

// Breaks a paragraph into the pieces a line may end after. A space stays with the word before it,
// so the pieces join back into the same text: "ab cd" gives "ab " and "cd".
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
// Null returns to the estimate. The raised generation is part of the layout key, so each field
// measures again when next asked.
void TextMetrics::install(TextMetrics* m) {
    installedMetrics = m;
    ++metricsGeneration;
}

// Text lets pointer input through by default; see hitObject().
TextField::TextField() { mouseEnabled = false; }

void TextField::setText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    dirty_ = true;
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    dirty_ = true;
}

// Runs on demand and keeps its result. Size, box and boldness can be assigned without a setter, so
// they are compared with the values of the last layout, while the setters raise dirty_.
void TextField::layout() const {
    double key[5] = {fontSize, boxWidth, boxHeight, bold ? 1.0 : 0.0, double(metricsGeneration)};
    if (!dirty_ && std::equal(key, key + 5, layoutKey_)) return;
    std::copy(key, key + 5, layoutKey_);
    dirty_ = false;
    auto& m = TextMetrics::get();
    // Splits at line feeds, then wraps each paragraph for the given size. A field that is not
    // multiline keeps only its first paragraph.
    auto wrapAt = [&](double size) {
        std::vector<Line> out;
        size_t start = 0;
        while (true) {
            size_t nl = text_.find('\n', start);
            std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Text with CR LF endings would otherwise keep the CR in each line.
            if (!para.empty() && para.back() == '\r') para.pop_back();
            // Only a multiline field with a fixed box wraps; an automatically sized one grows with
            // its text instead.
            if (!wordWrap || !multiline || autoSize_ != AutoSize::NONE) {
                out.push_back({para, m.width(para, size, bold)});
            } else {
                std::string line;
                for (auto& w : splitWords(para)) {
                    std::string trial = line + w;
                    // Trailing spaces do not count towards the width, and 4 units of the box stay
                    // free. An empty line takes any word, so a word wider than the box gets a line
                    // to itself rather than an empty line before it.
                    if (!line.empty() && m.width(rtrim(trial), size, bold) > boxWidth - 4) {
                        out.push_back({rtrim(line), m.width(rtrim(line), size, bold)});
                        line = w;
                    } else {
                        line = trial;
                    }
                }
                // Also runs for an empty paragraph, so blank lines keep their height.
                out.push_back({rtrim(line), m.width(rtrim(line), size, bold)});
            }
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
            // The 0.01 absorbs rounding, and the height may exceed the box by 0.3 of the font
            // size.
            return widest <= boxWidth - 4 + 0.01 && ls.size() * m.lineHeight(sz) <= boxHeight + sz * 0.3;
        };
        // Each step takes off 5 percent of the font size but at least 1: size 40 goes 38, 36 and
        // so on down to 20. It also ends once the size is 6 or less. A text that still does not
        // fit keeps the last layout.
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

// Follows the fitted size, so a shrunken text also gets closer lines.
double TextField::lineHeight() const { return TextMetrics::get().lineHeight(fittedFontSize()); }

double TextField::textWidth() const {
    double w = 0;
    for (auto& l : lines()) w = std::max(w, l.width);
    return w;
}

double TextField::textHeight() const { return lines().size() * lineHeight(); }

// With automatic sizing the width follows the text and one edge or the middle stays put. For a box
// 100 wide and text 40 wide, LEFT spans 0 to 44, RIGHT 56 to 100 and CENTER 28 to 72. The height
// never falls below the box.
Rect TextField::contentBounds() const {
    switch (autoSize_) {
    case AutoSize::NONE: return {0, 0, boxWidth, boxHeight};
    case AutoSize::LEFT: return {0, 0, textWidth() + 4, std::max(boxHeight, textHeight())};
    case AutoSize::RIGHT: return {boxWidth - textWidth() - 4, 0, textWidth() + 4, std::max(boxHeight, textHeight())};
    case AutoSize::CENTER: {
        double w = textWidth() + 4;
        return {(boxWidth - w) / 2, 0, w, std::max(boxHeight, textHeight())};
    }
    }
    return {};
}

bool TextField::hitOwn(Point local) const { return contentBounds().contains(local.x, local.y); }

// ---- Containers ---------------------------------------------------------------------------

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child held elsewhere outlives this container, so its raw pointer back is cleared.
    for (auto& c : children_) c->parent_ = nullptr;
}

// Adding a child that is already here moves it to the top. The index is then one less, because
// addChildAt() takes it out first: of three children two remain, and 2 is the end.
DisplayObject* DisplayObjectContainer::addChild(DisplayPtr child) {
    if (!child) return nullptr;
    int index = numChildren();
    if (child->parent_ == this) index = numChildren() - 1;
    return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    // Taking it out of its old parent comes before the clamp below, since that parent may be this
    // container and its handlers may change the number of children.
    if (auto* p = child->parent_) p->removeChild(child.get());
    insertChild(child, std::clamp(index, 0, numChildren()));
    return child.get();
}

// Both links are set before the first event, so a handler finds the child in its place.
void DisplayObjectContainer::insertChild(DisplayPtr child, int index) {
    DisplayObject* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    raw->parent_ = this;
    Event added(Event::ADDED);
    raw->dispatchEvent(added);
    // A handler may have moved the child elsewhere, in which case the new parent has told it about
    // the stage.
    if (raw->parent_ == this && onStage()) raw->notifyStage(true);
}

// The events go out while the child is still attached, so its handlers can still reach the parent
// and the stage.
DisplayPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayPtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    // Holds the child through its handlers and the erase, either of which may drop the container's
    // reference.
    DisplayPtr keep = *it;
    if (onStage()) keep->notifyStage(false);
    Event removed(Event::REMOVED);
    keep->dispatchEvent(removed);
    // A listener may have moved it meanwhile.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    // If a handler gave it a new parent, that link must stand.
    if (keep->parent_ == this) keep->parent_ = nullptr;
    keepUntilTurnEnds(keep);
    return keep;
}

DisplayPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayObjectContainer::removeChildren() {
    // removeChild() changes the list and runs handlers, so the loop needs its own copy.
    auto snapshot = children_;
    for (auto& c : snapshot) removeChild(c.get());
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& n) const {
    for (auto& c : children_)
        if (c->name == n) return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// Reorders without any events. The index counts places after the child is taken out: moving A of
// A, B, C to 1 gives B, A, C.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (cur == index) return;
    DisplayPtr keep = children_[cur];
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, keep);
}

// A container counts as containing itself.
bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent()) if (o == this) return true;
    return false;
}

// Follows a path one name at a time. Each name takes the first direct child that bears it, so an
// earlier namesake hides a later one.
DisplayObject* DisplayObjectContainer::findPath(const std::string& path) const {
    const DisplayObjectContainer* at = this;
    DisplayObject* found = nullptr;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = at->getChildByName(part);
        if (!found || slash == std::string::npos) return found;
        // Becomes null when a child in the middle of the path can hold no children, which ends the
        // search with null.
        at = dynamic_cast<DisplayObjectContainer*>(found);
        start = slash + 1;
    }
    return nullptr;
}

// Measured in the container's own space, before its own transform. Masks are left out, as they
// limit what is drawn rather than add to it.
Rect DisplayObjectContainer::contentBounds() const {
    Rect r = graphics_.bounds();
    for (auto& c : children_) {
        if (c->isMask()) continue;
        Rect cb = c->contentBounds();
        if (cb.empty()) continue;
        r = r.united(c->localMatrix().mapRect(cb));
    }
    return r;
}

void DisplayObjectContainer::notifyStage(bool added) {
    // A handler may drop the last other reference to this container while its children still have
    // to be told.
    auto keep = weak_from_this().lock();
    DisplayObject::notifyStage(added);
    // Handlers may change the list; a child that has left by its turn is skipped.
    auto snapshot = children_;
    for (auto& c : snapshot)
        if (c->parent_ == this) c->notifyStage(added);
}

void DisplayObjectContainer::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (auto* s = stage()) s->setDragged(this, lockCenter, bounds);
}

void DisplayObjectContainer::stopDrag() {
    if (auto* s = stage()) s->clearDragged(this);
}

// ---- Art instances ------------------------------------------------------------------------

void finishConstruction(DisplayObject& obj) {
    // Runs the first frame's script only once the whole object is built. The MovieClip constructor
    // cannot do it, as a derived constructor has yet to add its scripts.
    if (auto* mc = dynamic_cast<MovieClip*>(&obj)) mc->constructed();
}

// Tries a registered class first, then a symbol of the art, and for a placement without a symbol
// builds a text or a shape from its look. The result is never attached to a parent; the caller
// inserts it.
DisplayPtr makeFromPlacement(const Placement& p) {
    DisplayPtr obj;
    if (!p.symbol.empty()) {
        auto& reg = ClassRegistry::get();
        if (ClassId id = reg.find(p.symbol)) {
            obj = id->allocate();
        } else if (Runtime::exists() && Runtime::get().art().find(p.symbol)) {
            const Symbol* s = Runtime::get().art().find(p.symbol);
            if (s->button) obj = std::make_shared<SimpleButton>(p.symbol);
            else obj = std::make_shared<MovieClip>(p.symbol);
        } else {
            // An empty clip takes the place, so the name can still be found and the callers need
            // no null check.
            log("art: unknown symbol '" + p.symbol + "' placed as '" + p.name + "'");
            obj = std::make_shared<MovieClip>();
        }
    } else if (p.look.kind == Look::TEXT) {
        auto t = std::make_shared<TextField>();
        std::string text = p.look.text;
        // Text looked up by its id wins; when the lookup gives nothing, the text stored in the art
        // stays.
        if (!p.look.textId.empty() && Runtime::exists() && Runtime::get().art().textLookup) {
            std::string found = Runtime::get().art().textLookup(p.look.textId);
            if (!found.empty()) text = found;
        }
        t->setText(text);
        t->fontSize = p.look.size;
        t->color = p.look.color;
        t->bold = p.look.bold;
        t->align = p.look.align;
        t->boxWidth = p.look.w;
        t->boxHeight = p.look.h;
        t->mouseEnabled = p.look.mouseEnabled;
        t->setClassName("TextField");
        obj = t;
    } else {
        auto s = std::make_shared<Shape>();
        GraphicsItem it;
        switch (p.look.kind) {
        case Look::ELLIPSE: it.kind = GraphicsItem::ELLIPSE; break;
        case Look::POLYGON: it.kind = GraphicsItem::POLYGON; break;
        case Look::ROUND_RECT: it.kind = GraphicsItem::ROUND_RECT; break;
        default: it.kind = GraphicsItem::RECT; break;
        }
        it.w = p.look.w; it.h = p.look.h; it.radius = p.look.radius;
        it.points = p.look.points;
        it.fill = p.look.fill; it.hasFill = p.look.hasFill;
        it.line = p.look.line; it.lineWidth = p.look.lineWidth;
        s->graphics().add(it);
        s->setClassName("Shape");
        obj = s;
    }
    obj->name = p.name;
    obj->x = p.at.x; obj->y = p.at.y;
    obj->scaleX = p.at.scaleX; obj->scaleY = p.at.scaleY;
    obj->rotation = p.at.rotation; obj->alpha = p.at.alpha;
    obj->visible = p.visible;
    // Comes after the name and the transform, so a first-frame script sees the final values. The
    // object has no parent yet at this point.
    finishConstruction(*obj);
    return obj;
}

namespace {

// Silent without a runtime, since there is no art to search; otherwise a missing symbol is logged.
const Symbol* lookupSymbol(const std::string& name) {
    if (!Runtime::exists()) return nullptr;
    const Symbol* s = Runtime::get().art().find(name);
    if (!s) log("art: no symbol '" + name + "'");
    return s;
}

}  // namespace

SimpleButton::SimpleButton(const std::string& symbolName) {
    setClassName(symbolName);
    if (const Symbol* s = lookupSymbol(symbolName)) {
        for (size_t i = 0; i < s->children.size(); ++i) {
            const Placement& p = s->children[i];
            // Only what is present on the first frame is built, as nothing here moves a button to
            // other frames.
            if (p.from > 1) continue;
            auto obj = makeFromPlacement(p);
            obj->placementIndex = static_cast<int>(i);
            obj->placedBy = this;
            insertChild(obj, numChildren());
        }
    }
}

// ---- MovieClip ----------------------------------------------------------------------------

MovieClip::MovieClip() { setClassName("MovieClip"); }

// Builds the children of frame 1 right away, so a derived constructor can look them up. The stop
// and the script of that frame wait for constructed().
MovieClip::MovieClip(const std::string& symbolName) {
    setClassName(symbolName);
    symbol_ = lookupSymbol(symbolName);
    if (symbol_) {
        // A symbol may state no frames, but the clamp in jump() needs an upper end of at least 1.
        totalFrames_ = std::max(1, symbol_->frames);
        buttonMode_ = symbol_->button;
        buildTimeline(1);
    }
}

MovieClip::~MovieClip() = default;

// A frame outside the clip is logged but the script is stored all the same. An empty function
// removes the script of that frame.
void MovieClip::addFrameScript(int frame, std::function<void()> fn) {
    if (frame < 1 || frame > totalFrames_) {
        log("art: frame script for frame " + std::to_string(frame) + " of '" + className() + "' (" +
            std::to_string(totalFrames_) + " frames)");
    }
    if (fn) scripts_[frame] = std::move(fn);
    else scripts_.erase(frame);
}

// Does for frame 1 what enterFrame() does for later ones, and only once. The stop comes before the
// script, so a play() in the script wins.
void MovieClip::constructed() {
    if (constructed_) return;
    constructed_ = true;
    if (symbol_ && symbol_->stops.count(1)) playing_ = false;
    auto it = scripts_.find(1);
    if (it != scripts_.end()) {
        auto fn = it->second;
        fn();
    }
}

void MovieClip::play() { playing_ = true; }
void MovieClip::stop() { playing_ = false; }

void MovieClip::gotoAndPlay(int frame) { jump(frame, true); }
void MovieClip::gotoAndStop(int frame) { jump(frame, false); }

void MovieClip::gotoAndPlay(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) { log("art: no label '" + label + "' in '" + className() + "'"); return; }
    jump(f, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
    int f = frameOfLabel(label);
    if (f == 0) { log("art: no label '" + label + "' in '" + className() + "'"); return; }
    jump(f, false);
}

// Stepping ends playback, and on the last frame it does nothing else: there is no wrap to frame 1.
void MovieClip::nextFrame() {
    if (currentFrame_ < totalFrames_) jump(currentFrame_ + 1, false);
    else playing_ = false;
}

void MovieClip::prevFrame() {
    if (currentFrame_ > 1) jump(currentFrame_ - 1, false);
    else playing_ = false;
}

// Frames count from 1, so 0 can mean that there is no such label.
int MovieClip::frameOfLabel(const std::string& label) const {
    if (!symbol_) return 0;
    auto it = symbol_->labels.find(label);
    return it == symbol_->labels.end() ? 0 : it->second;
}

// Gives the nearest label at or before the current frame. With "idle" on 1 and "run" on 10, frame
// 5 gives "idle" and frame 12 gives "run".
std::string MovieClip::currentLabel() const {
    if (!symbol_) return {};
    std::string best;
    int bestFrame = 0;
    for (auto& [l, f] : symbol_->labels)
        if (f <= currentFrame_ && f > bestFrame) { best = l; bestFrame = f; }
    return best;
}

std::string MovieClip::currentFrameLabel() const {
    if (!symbol_) return {};
    for (auto& [l, f] : symbol_->labels)
        if (f == currentFrame_) return l;
    return {};
}

// The play state is set before the frame is entered, so a stop or a script on the target frame has
// the last word. A jump to the current frame changes only the play state and does not run its
// script again.
void MovieClip::jump(int frame, bool play) {
    frame = std::clamp(frame, 1, totalFrames_);
    playing_ = play;
    // Marks the clip as moved in this tick, so advanceByTick() does not carry it one frame
    // further.
    if (Runtime::exists()) lastMovedTick = Runtime::get().scheduler().tickCount();
    if (frame == currentFrame_) return;
    enterFrame(frame);
}

// Moves at most once per tick and wraps from the last frame to the first. Clips of one frame never
// run their script again this way.
void MovieClip::advanceByTick(std::uint64_t tick) {
    if (!playing_ || totalFrames_ <= 1 || lastMovedTick == tick) return;
    lastMovedTick = tick;
    enterFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
}

// The order matters: children first, so the script can reach those of the new frame, then the
// stop, so the script can still call play().
void MovieClip::enterFrame(int frame) {
    // The script may remove this clip and drop its last other reference.
    auto keep = weak_from_this().lock();
    currentFrame_ = frame;
    buildTimeline(frame);
    if (symbol_ && symbol_->stops.count(frame)) playing_ = false;
    auto it = scripts_.find(frame);
    if (it != scripts_.end()) {
        auto fn = it->second;  // the script may replace itself
        fn();
    }
}

// Moves in a straight line from the first to the last frame of the span. For frames 1 to 5, frame
// 3 gives t = 2 / 4 = 0.5, so an x going from 10 to 30 is 20. A span of one frame goes straight to
// the end values.
void MovieClip::applyTween(DisplayObject& obj, const Placement& p, int frame) {
    if (!p.tweenTo) return;
    double t = p.to > p.from ? double(frame - p.from) / double(p.to - p.from) : 1.0;
    const Transform &a = p.at, &b = *p.tweenTo;
    obj.x = a.x + (b.x - a.x) * t;
    obj.y = a.y + (b.y - a.y) * t;
    obj.scaleX = a.scaleX + (b.scaleX - a.scaleX) * t;
    obj.scaleY = a.scaleY + (b.scaleY - a.scaleY) * t;
    obj.rotation = a.rotation + (b.rotation - a.rotation) * t;
    obj.alpha = a.alpha + (b.alpha - a.alpha) * t;
}

// Brings the children in line with a frame by changing only what differs, so an instance lives on,
// with its state, through its whole span. The map timeline_ goes from placement index to a weak
// reference; an entry stays until its span is left, even if code removed the child.
void MovieClip::buildTimeline(int frame) {
    if (!symbol_) return;
    const auto& placements = symbol_->children;
    // Leaving spans first, so that a name reused by the next placement finds the new child.
    for (auto it = timeline_.begin(); it != timeline_.end();) {
        const Placement& p = placements[it->first];
        if (p.from <= frame && frame <= p.to) { ++it; continue; }
        // An instance that code has moved to another parent is left there.
        if (auto inst = it->second.lock(); inst && inst->parent() == this) removeChild(inst.get());
        it = timeline_.erase(it);
    }
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        if (p.from > frame || frame > p.to) continue;
        auto it = timeline_.find(static_cast<int>(i));
        if (it != timeline_.end()) {
            // The same instance over its span; one removed by code stays removed.
            if (auto inst = it->second.lock(); inst && inst->parent() == this) applyTween(*inst, p, frame);
            continue;
        }
        auto obj = makeFromPlacement(p);
        obj->placementIndex = static_cast<int>(i);
        obj->placedBy = this;
        applyTween(*obj, p, frame);
        // Goes just above the topmost placed child of lower index, leaving children added by code
        // where they are. With placements 0 and 2 at positions 0 and 1, placement 1 is inserted at
        // position 1.
        int pos = 0;
        for (int k = 0; k < numChildren(); ++k) {
            auto* c = getChildAt(k);
            if (c->placedBy == this && c->placementIndex < static_cast<int>(i)) pos = k + 1;
        }
        // Recorded before the insertion, whose events may make this clip jump and so enter this
        // method again; without the entry a second instance would be built.
        timeline_[static_cast<int>(i)] = obj;
        insertChild(obj, pos);
    }
}

// ---- Stage ------------------------------------------------------------------------------

Stage::Stage() {
    setClassName("Stage");
    name = "stage";
}

Stage::~Stage() = default;

// The first event can be cancelled, and then the orientation stays and no second event follows.
// Otherwise listeners of the second already read the new orientation from the stage.
void Stage::deviceTurned(Orientation to) {
    OrientationEvent changing(Event::ORIENTATION_CHANGING, orientation, to, true);
    if (!dispatchEvent(changing)) return;
    Orientation before = orientation;
    orientation = to;
    OrientationEvent changed(Event::ORIENTATION_CHANGE, before, to, false);
    dispatchEvent(changed);
}

namespace {

// GRAPHIC means that something was hit which cannot be a target itself, so an enclosing container
// has to take it.
enum class HitKind { MISS, GRAPHIC, TARGET };
struct Hit {
    HitKind kind = HitKind::MISS;
    DisplayObject* target = nullptr;
};

// Tests the upright bounding box of the mask on the stage, not its exact shape.
bool insideMask(const DisplayObject& o, Point stagePt) {
    const auto& m = o.mask();
    if (!m) return true;
    return m->getBounds(nullptr).contains(stagePt.x, stagePt.y);
}

// Tells whether something drawn lies under the point, whatever the mouse settings say. The matrix
// is handed down, so it is not rebuilt from the root for every child.
bool anyGraphic(const DisplayObject& o, Point stagePt, const Matrix& toStage) {
    if (!o.visible || o.isMask() || !insideMask(o, stagePt)) return false;
    Point local = toStage.inverted().apply(stagePt);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (auto& ch : c->children())
            if (anyGraphic(*ch, stagePt, toStage * ch->localMatrix())) return true;
        return c->hitOwn(local);
    }
    // Text alone does not make an atomic object react.
    if (dynamic_cast<const TextField*>(&o)) return false;
    return o.hitOwn(local);
}

// Searches a branch from front to back. A container turns a graphic hit into itself as the target,
// while a target found deeper down is passed up unchanged if mouseChildren allows it.
Hit hitObject(DisplayObject& o, Point stagePt, const Matrix& toStage) {
    if (!o.visible || o.isMask() || !insideMask(o, stagePt)) return {};
    Point local = toStage.inverted().apply(stagePt);
    auto* c = dynamic_cast<DisplayObjectContainer*>(&o);
    if (!c) {
        if (auto* t = dynamic_cast<TextField*>(&o))
            return t->mouseEnabled && t->hitOwn(local) ? Hit{HitKind::GRAPHIC, nullptr} : Hit{};
        return o.hitOwn(local) ? Hit{HitKind::GRAPHIC, nullptr} : Hit{};
    }
    // Such a container answers as a whole: none of its children can become the target.
    if (c->atomicTarget()) {
        if (!c->mouseEnabled) return {};
        return anyGraphic(*c, stagePt, toStage) ? Hit{HitKind::TARGET, c} : Hit{};
    }
    const auto& kids = c->children();
    // Later children lie in front, so they are asked first.
    for (int i = static_cast<int>(kids.size()) - 1; i >= 0; --i) {
        DisplayObject& ch = *kids[i];
        Hit h = hitObject(ch, stagePt, toStage * ch.localMatrix());
        if (h.kind == HitKind::MISS) continue;
        if (h.kind == HitKind::TARGET && c->mouseChildren) return h;
        // Graphics of this container (or children it does not let through) make it the target.
        if (c->mouseEnabled) return {HitKind::TARGET, c};
        // Counts as a miss, so the caller goes on to what lies behind. A mere graphic hit does not
        // return here, and the loop tries the next child behind it.
        if (h.kind == HitKind::TARGET) return {};  // mouseChildren off and not enabled
    }
    // The container's own graphics lie behind all its children, so they come last.
    if (c->hitOwn(local) && c->mouseEnabled) return {HitKind::TARGET, c};
    return {};
}

}  // namespace

// Never gives null: where nothing else takes the point, the stage itself is the target. That
// includes a graphic placed directly on the stage.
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

// Finds a point where a tap would really reach the object or something inside it, taking covering
// objects, masks and the edge of the stage into account. Gives nothing if there is no such point
// among those tried.
std::optional<Point> Stage::tapPoint(const DisplayObject& o) const {
    if (!o.visible || o.stage() != this) return std::nullopt;
    Matrix toStage = o.concatenatedMatrix();
    // Both tests are needed: the object must be drawn at the point, and the hit test must end at
    // it or below it in the tree.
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
    // The middle is tried first, which usually spares the search of the grid.
    if (middle.x >= x0 && middle.x < x1 && middle.y >= y0 && middle.y < y1 && takes(middle)) return middle;
    // A grid of at most 64 x 64 points over the visible part of the bounds.
    const double step = std::max(1.0, std::max(x1 - x0, y1 - y0) / 64);
    std::vector<Point> hits;
    double sx = 0, sy = 0;
    for (double y = y0 + step / 2; y < y1; y += step)
        for (double x = x0 + step / 2; x < x1; x += step)
            if (takes({x, y})) {
                hits.push_back({x, y});
                sx += x;
                sy += y;
            }
    if (hits.empty()) return std::nullopt;
    // The average of the hits can itself be a miss, as in the hole of a ring, so the hit nearest
    // to it is returned.
    Point centre{sx / hits.size(), sy / hits.size()};
    auto dist = [&](Point p) { return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y); };
    return *std::min_element(hits.begin(), hits.end(), [&](Point a, Point b) { return dist(a) < dist(b); });
}

// Runs from the target up to the root. The shared pointers keep every listed object alive while
// handlers change the tree.
std::vector<DisplayPtr> Stage::pathOf(DisplayObject* target) const {
    std::vector<DisplayPtr> path;
    for (DisplayObject* o = target; o; o = o->parent())
        if (auto p = std::dynamic_pointer_cast<DisplayObject>(o->weak_from_this().lock())) path.push_back(p);
    return path;
}

// Passes the event from the target upwards until a handler stops it; one that does not bubble ends
// at the target. The local position is worked out anew for each object, as each has its own space.
void Stage::deliver(const std::vector<DisplayPtr>& path, MouseEvent& e) {
    if (path.empty()) return;
    e.setTarget(path.front().get());
    for (size_t i = 0; i < path.size(); ++i) {
        auto& o = path[i];
        Point l = o->globalToLocal({e.stageX, e.stageY});
        e.localX = l.x;
        e.localY = l.y;
        o->deliver(e);
        if (e.propagationStopped() || (i == 0 && !e.bubbles())) break;
    }
}

std::vector<DisplayPtr> Stage::deliverAt(const std::string& type, double x, double y) {
    pointer = {x, y};
    // Comes before the hit test, so that the dragged object is found at its new place.
    moveDragged();
    // The path is fixed now: objects removed by a handler still pass the event on.
    auto path = pathOf(hitTest(pointer));
    MouseEvent e(type, x, y);
    deliver(path, e);
    return path;
}

void Stage::pointerDown(double x, double y) {
    auto path = deliverAt(Event::MOUSE_DOWN, x, y);
    // Remembered for pointerUp(), which needs it to decide on a click, and for pointerMove(),
    // which needs it to notice leaving.
    if (!path.empty()) pressed_ = over_ = path.front();
}

void Stage::pointerMove(double x, double y) {
    pointer = {x, y};
    moveDragged();  // a dragged object stays under the finger
    auto old = over_.lock();
    // The object left is told before the new one hears of the move. MOUSE_OUT climbs through its
    // parents, while ROLL_OUT goes to the object alone.
    if (old && old.get() != hitTest({x, y})) {
        MouseEvent out(Event::MOUSE_OUT, x, y);
        deliver(pathOf(old.get()), out);
        MouseEvent roll(Event::ROLL_OUT, x, y, false);
        old->dispatchEvent(roll);
    }
    auto path = deliverAt(Event::MOUSE_MOVE, x, y);
    if (!path.empty()) over_ = path.front();
}

// A click needs the press and the release on the same object. The pressed object is looked up
// after MOUSE_UP was delivered, so one destroyed by then gets no click.
void Stage::pointerUp(double x, double y) {
    auto path = deliverAt(Event::MOUSE_UP, x, y);
    auto pressed = pressed_.lock();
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

// The distance between pointer and object is kept in the parent's space, so the object does not
// jump when the drag begins. Grabbed at 130 with x at 100 the offset is 30, and a pointer at 150
// then gives x 120. With lockCenter the object's origin goes to the pointer.
void Stage::setDragged(DisplayObjectContainer* obj, bool lockCenter, std::optional<Rect> bounds) {
    auto p = std::dynamic_pointer_cast<DisplayObject>(obj->weak_from_this().lock());
    if (!p) return;
    dragged_ = p;
    dragBounds_ = bounds;
    if (lockCenter || !obj->parent()) {
        dragOffset_ = {0, 0};
    } else {
        Point inParent = obj->parent()->globalToLocal(pointer);
        dragOffset_ = {inParent.x - obj->x, inParent.y - obj->y};
    }
}

void Stage::clearDragged(DisplayObjectContainer* obj) {
    // A stop from another object leaves the current drag running.
    if (dragged_.lock().get() == obj) dragged_.reset();
}

void Stage::moveDragged() {
    auto d = dragged_.lock();
    // An object without a parent has no space to be placed in, so it stays where it is.
    if (!d || !d->parent()) return;
    Point inParent = d->parent()->globalToLocal(pointer);
    double nx = inParent.x - dragOffset_.x, ny = inParent.y - dragOffset_.y;
    if (dragBounds_) {
        // The bounds limit the object's position in its parent, not its edges. A negative width
        // counts as zero, because clamp needs its lower end not to exceed the upper one.
        nx = std::clamp(nx, dragBounds_->x, dragBounds_->x + std::max(0.0, dragBounds_->width));
        ny = std::clamp(ny, dragBounds_->y, dragBounds_->y + std::max(0.0, dragBounds_->height));
    }
    d->x = nx;
    d->y = ny;
}

}  // namespace rt
