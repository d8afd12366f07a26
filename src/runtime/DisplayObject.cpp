#include "runtime/DisplayObject.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace rt {

namespace {

void keepUntilTurnEnds(DisplayPtr p) {
    if (p && Runtime::exists()) Runtime::get().defer(std::move(p));
}

}  // namespace

// ---- DisplayObject ----------------------------------------------------------------------

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    if (mask_) mask_->maskOf_ = nullptr;
    if (maskOf_ && maskOf_->mask_.get() == this) maskOf_->mask_.reset();
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->kind_ == DisplayKind::STAGE ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

// Each ancestor's matrix is multiplied on the left, so the object's own transform applies first
// and the root's last.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

double DisplayObject::mouseX() const {
    Point p = Runtime::exists() ? Runtime::get().stage().pointer : Point{};
    return globalToLocal(p).x;
}

double DisplayObject::mouseY() const {
    Point p = Runtime::exists() ? Runtime::get().stage().pointer : Point{};
    return globalToLocal(p).y;
}

// Maps content up to the root, then down into the given space through its inverse. With siblings
// moved to x 30 and x 10, content starting at 0 in the first starts at 20 in the second. A null
// space gives root coordinates.
Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect local = contentBounds();
    Matrix toStage = concatenatedMatrix();
    Matrix m = space ? space->concatenatedMatrix().inverted() * toStage : toStage;
    return m.mapRect(local);
}

double DisplayObject::width() const { return localMatrix().mapRect(contentBounds()).width; }
double DisplayObject::height() const { return localMatrix().mapRect(contentBounds()).height; }

// The scale comes from the unscaled content: 50 wide and asked for 100 gives scaleX 2. Empty
// content keeps its scale, which avoids dividing by zero.
void DisplayObject::setWidth(double w) {
    double cw = contentBounds().width;
    if (cw > 0) scaleX = w / cw;
}

void DisplayObject::setHeight(double h) {
    double ch = contentBounds().height;
    if (ch > 0) scaleY = h / ch;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (mask_) mask_->maskOf_ = nullptr;
    mask_ = std::move(m);
    if (mask_) mask_->maskOf_ = this;
}

void DisplayObject::notifyStage(bool added) {
    Event e(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    dispatchEvent(e);
}

void DisplayObject::onListenerAdded(const std::string& type) {
    if (type == Event::ENTER_FRAME && Runtime::exists()) Runtime::get().enterFrameListeners().add(this);
}

// ---- Containers ---------------------------------------------------------------------------

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children can outlive the container if someone else shares them, so their raw parent link
    // must not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(DisplayPtr child) {
    if (!child) return nullptr;
    int index = numChildren();
    // A child already here is taken out before it is inserted again, so with 3 children the last
    // slot is 2, not 3.
    if (child->parent_ == this) index = numChildren() - 1;
    return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayPtr child, int index) {
    if (!child || child.get() == this) return nullptr;
    if (auto* p = child->parent_) p->removeChild(child.get());
    // Clamped only after the removal above, because that may have shortened this same list.
    insertChild(child, std::clamp(index, 0, numChildren()));
    return child.get();
}

void DisplayObjectContainer::insertChild(DisplayPtr child, int index) {
    DisplayObject* raw = child.get();
    children_.insert(children_.begin() + index, std::move(child));
    raw->parent_ = this;
    countFramedClips(*raw, 1);
    Event added(Event::ADDED);
    raw->dispatchEvent(added);
    // The ADDED listener may already have moved the child elsewhere. The raw pointer stays valid
    // because addChildAt still holds a reference.
    if (raw->parent_ == this && onStage()) raw->notifyStage(true);
}

DisplayPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayPtr& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    DisplayPtr keep = *it;
    // Sent while the child is still attached, so listeners can still reach its parent and the
    // stage.
    if (onStage()) keep->notifyStage(false);
    Event removed(Event::REMOVED);
    keep->dispatchEvent(removed);
    // A listener may have moved it meanwhile.
    it = std::find(children_.begin(), children_.end(), keep);
    // If a listener already took the child out, that nested call adjusted the counts, and
    // subtracting again would corrupt them.
    if (it != children_.end()) {
        children_.erase(it);
        countFramedClips(*keep, -1);
    }
    // Left alone if a listener gave the child a new parent.
    if (keep->parent_ == this) keep->parent_ = nullptr;
    keepUntilTurnEnds(keep);
    return keep;
}

// Adds or subtracts a whole subtree's multi-frame clips here and in every ancestor. A three-frame
// clip with 2 such clips below it counts as 3. The early return relies on container kinds coming
// last in the enum.
void DisplayObjectContainer::countFramedClips(const DisplayObject& child, int sign) {
    if (child.kind() < DisplayKind::CONTAINER) return;
    auto& c = static_cast<const DisplayObjectContainer&>(child);
    bool framed = child.kind() == DisplayKind::CLIP && static_cast<const MovieClip&>(child).totalFrames() > 1;
    int n = sign * (c.framedClipsBelow_ + (framed ? 1 : 0));
    if (n == 0) return;
    for (DisplayObjectContainer* p = this; p; p = p->parent_) p->framedClipsBelow_ += n;
}

DisplayPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayObjectContainer::removeChildren() {
    // Iterates over a copy, since removeChild and its listeners edit the real list.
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

// Reorders without events or count changes. The index is the final position: moving A to 2 in A B
// C D gives B C A D.
void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (cur == index) return;
    DisplayPtr keep = children_[cur];
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, keep);
}

bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (; o; o = o->parent())
        if (o == this) return true;
    return false;
}

// Looks up one name per level: "panel/ok" finds "panel", then searches it for "ok". A missing
// name, or a non-container before a slash, gives null.
DisplayObject* DisplayObjectContainer::findPath(const std::string& path) const {
    const DisplayObjectContainer* at = this;
    DisplayObject* found = nullptr;
    size_t start = 0;
    while (at) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = at->getChildByName(part);
        if (!found || slash == std::string::npos) return found;
        at = dynamic_cast<DisplayObjectContainer*>(found);
        start = slash + 1;
    }
    return nullptr;
}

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
    // Holds a reference to this container, where one is shared, in case a listener drops the last
    // one.
    auto keep = weak_from_this().lock();
    DisplayObject::notifyStage(added);
    auto snapshot = children_;
    // Parents hear before children, and a child that a listener moved away is skipped.
    for (auto& c : snapshot)
        if (c->parent_ == this) c->notifyStage(added);
}

void DisplayObjectContainer::startDrag(bool lockCenter, std::optional<Rect> bounds) {
    if (auto* s = stage()) s->setDragged(this, lockCenter, bounds);
}

void DisplayObjectContainer::stopDrag() {
    if (auto* s = stage()) s->clearDragged(this);
}

}  // namespace rt
