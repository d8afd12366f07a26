#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Geometry.h"
#include "runtime/Graphics.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
struct Symbol;
struct Placement;
class BitmapData;

// What a display object is, so that walks of the tree need no cast per node; the
// kinds from CONTAINER on are containers.
enum class DisplayKind : unsigned char { OBJECT, SHAPE, BITMAP, TEXT, CONTAINER, BUTTON, CLIP, STAGE };

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    DisplayKind kind() const { return kind_; }

    std::string name;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    // The bound class or art symbol, for dumps and diagnostics.
    const std::string& className() const { return className_; }
    void setClassName(std::string n) { className_ = std::move(n); }

    Matrix localMatrix() const { return Matrix::of(x, y, scaleX, scaleY, rotation); }
    Matrix concatenatedMatrix() const;  // local -> stage
    Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
    Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }
    double mouseX() const;
    double mouseY() const;

    // Bounds of the content in local coordinates (children included).
    virtual Rect contentBounds() const { return {}; }
    Rect getBounds(const DisplayObject* space) const;
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Own graphics contain the stage point (children excluded).
    virtual bool hitOwn(Point local) const { return false; }

    // An object that masks another is drawn only as the other's clip region.
    void setMask(std::shared_ptr<DisplayObject> m);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    bool isMask() const { return maskOf_ != nullptr; }

    std::shared_ptr<DisplayObject> self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    // Timeline bookkeeping: which placement of which clip's symbol made this child.
    int placementIndex = -1;
    const DisplayObjectContainer* placedBy = nullptr;

    // Per-object flags that scenes set on clips they do not own.
    std::map<std::string, double> userData;

    // Runtime hooks.
    virtual void notifyStage(bool added);

protected:
    void onListenerAdded(const std::string& type) override;
    DisplayKind kind_ = DisplayKind::OBJECT;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOf_ = nullptr;
    std::string className_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Shape : public DisplayObject {
public:
    Shape() { kind_ = DisplayKind::SHAPE; }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    bool hitOwn(Point local) const override { return graphics_.contains(local); }

private:
    Graphics graphics_;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : bitmapData(std::move(data)) {
        kind_ = DisplayKind::BITMAP;
    }
    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = true;
    Rect contentBounds() const override;
    bool hitOwn(Point local) const override { return contentBounds().contains(local.x, local.y); }
};

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() { kind_ = DisplayKind::CONTAINER; }
    ~DisplayObjectContainer() override;

    bool mouseChildren = true;

    DisplayObject* addChild(DisplayPtr child);
    DisplayObject* addChildAt(DisplayPtr child, int index);
    template <class T> T* add(std::shared_ptr<T> child) {
        T* raw = child.get();
        addChild(std::move(child));
        return raw;
    }
    // Removal keeps the object alive until the current turn of the loop has ended.
    DisplayPtr removeChild(DisplayObject* child);
    DisplayPtr removeChildAt(int index);
    void removeChildren();
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    int numChildren() const { return static_cast<int>(children_.size()); }
    bool contains(const DisplayObject* o) const;
    const std::vector<DisplayPtr>& children() const { return children_; }

    // Named child of the current frame, typed: child<MovieClip>("iObj").
    template <class T = DisplayObject> T* child(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // A path of names: "a/b/c".
    DisplayObject* findPath(const std::string& path) const;

    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rect contentBounds() const override;
    bool hitOwn(Point local) const override { return graphics_.contains(local); }
    void notifyStage(bool added) override;

    // Drag within a rectangle of the parent's coordinates (keeps the finger offset).
    void startDrag(bool lockCenter = false, std::optional<Rect> bounds = std::nullopt);
    void stopDrag();

    // Buttons are single tap targets.
    virtual bool atomicTarget() const { return false; }

    // Clips with more than one frame among the descendants: the frame tick skips a
    // subtree that holds none.
    int framedClipsBelow() const { return framedClipsBelow_; }

protected:
    void insertChild(DisplayPtr child, int index);

private:
    void countFramedClips(const DisplayObject& child, int sign);
    std::vector<DisplayPtr> children_;
    Graphics graphics_;
    int framedClipsBelow_ = 0;
};

using Sprite = DisplayObjectContainer;

}  // namespace rt
