#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Geometry.h"

namespace rt {

class DisplayObjectContainer;
class Stage;
struct Symbol;
struct Placement;
class BitmapData;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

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

    std::shared_ptr<DisplayObject> self() {
        return std::static_pointer_cast<DisplayObject>(shared_from_this());
    }

    // Timeline bookkeeping: which placement of which clip's symbol made this child.
    int placementIndex = -1;
    const DisplayObjectContainer* placedBy = nullptr;

    // Per-object flags that scenes set on clips they do not own.
    std::map<std::string, double> userData;

    // Runtime hooks.
    virtual void notifyStage(bool added);

protected:
    void onListenerAdded(const std::string& type) override;

private:
    friend class DisplayObjectContainer;
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    DisplayObject* maskOf_ = nullptr;
    std::string className_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

// Vector drawing commands for shapes and sprites.
struct GraphicsItem {
    enum Kind { RECT, ELLIPSE, POLYGON, ROUND_RECT, BITMAP_RECT } kind = RECT;
    double x = 0, y = 0, w = 0, h = 0, radius = 0;
    std::vector<Point> points;
    Color fill = 0xFF000000;
    bool hasFill = true;
    Color line = 0;
    double lineWidth = 0;
    std::shared_ptr<BitmapData> bitmap;
    Rect bounds() const;
    bool contains(Point p) const;
};

class Graphics {
public:
    void clear() { items_.clear(); }
    void beginFill(Color rgb, double alpha = 1.0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bmp);
    void lineStyle(double width, Color rgb = 0, double alpha = 1.0);
    void endFill();
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double radius);
    void drawEllipse(double x, double y, double w, double h);
    void drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
    void drawPolygon(std::vector<Point> pts);
    void add(GraphicsItem item) { items_.push_back(std::move(item)); }

    const std::vector<GraphicsItem>& items() const { return items_; }
    Rect bounds() const;
    bool contains(Point p) const;

private:
    Color fill_ = 0xFF000000;
    bool hasFill_ = false;
    std::shared_ptr<BitmapData> bitmap_;
    Color line_ = 0;
    double lineWidth_ = 0;
    std::vector<GraphicsItem> items_;
};

class Shape : public DisplayObject {
public:
    Shape() = default;
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rect contentBounds() const override { return graphics_.bounds(); }
    bool hitOwn(Point local) const override { return graphics_.contains(local); }

private:
    Graphics graphics_;
};

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr) : bitmapData(std::move(data)) {}
    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = true;
    Rect contentBounds() const override;
    bool hitOwn(Point local) const override { return contentBounds().contains(local.x, local.y); }
};

// A plain UTF-8 text box; never markup. Not a tap target: taps on text belong to the
// object below it or its holder only when mouseEnabled is set.
class TextField : public DisplayObject {
public:
    TextField();
    enum class Align { LEFT, CENTER, RIGHT };
    enum class AutoSize { NONE, LEFT, CENTER, RIGHT };

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void appendText(const std::string& t) { setText(text_ + t); }

    double fontSize = 16;
    Color color = 0xFF000000;
    bool bold = false;
    Align align = Align::LEFT;
    bool multiline = true;
    bool wordWrap = true;
    double boxWidth = 100, boxHeight = 20;
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a);

    // Lines after wrapping and their measured widths (set by the text metrics).
    struct Line { std::string text; double width; };
    const std::vector<Line>& lines() const;
    double textWidth() const;
    double textHeight() const;
    double lineHeight() const;
    // The size actually drawn: shrinks long texts so that they fit the box.
    double fittedFontSize() const;

    Rect contentBounds() const override;
    bool hitOwn(Point local) const override;

private:
    void layout() const;
    std::string text_;
    AutoSize autoSize_ = AutoSize::NONE;
    mutable bool dirty_ = true;
    mutable std::vector<Line> lines_;
    mutable double fitted_ = 16;
    mutable double layoutKey_[5] = {};
};

// Measures UTF-8 text; the renderer installs a font-backed one.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual double width(const std::string& utf8, double size, bool bold) = 0;
    virtual double lineHeight(double size) { return size * 1.25; }
    static TextMetrics& get();
    static void install(TextMetrics* m);  // nullptr restores the estimate
};

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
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

protected:
    void insertChild(DisplayPtr child, int index);

private:
    std::vector<DisplayPtr> children_;
    Graphics graphics_;
};

using Sprite = DisplayObjectContainer;

class SimpleButton : public DisplayObjectContainer {
public:
    SimpleButton() = default;
    explicit SimpleButton(const std::string& symbol);
    bool atomicTarget() const override { return true; }
    bool enabled = true;
};

// A timeline clip: numbered frames from 1, labels, frame scripts and the children the
// art places per frame. The art's children exist when a derived constructor runs; the
// first frame's script runs after construction (rt::make runs constructed()).
class MovieClip : public DisplayObjectContainer {
public:
    MovieClip();
    explicit MovieClip(const std::string& symbolName);
    ~MovieClip() override;

    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    bool isPlaying() const { return playing_; }
    std::string currentLabel() const;       // the last label at or before the frame
    std::string currentFrameLabel() const;  // the label of this very frame, or empty
    int frameOfLabel(const std::string& label) const;  // 0 when absent
    const Symbol* symbol() const { return symbol_; }

    // 1-based; a later call for the same frame replaces the script.
    void addFrameScript(int frame, std::function<void()> fn);

    // Runs after the derived constructor: frame 1's stop flag and script.
    virtual void constructed();
    // One frame on, looping at the end; called by the ticker.
    void advanceByTick(std::uint64_t tick);
    std::uint64_t lastMovedTick = ~0ull;

    bool atomicTarget() const override { return buttonMode_; }
    void setButtonMode(bool b) { buttonMode_ = b; }

private:
    void jump(int frame, bool play);
    void enterFrame(int frame);
    void buildTimeline(int frame);
    void applyTween(DisplayObject& obj, const Placement& p, int frame);

    const Symbol* symbol_ = nullptr;
    int currentFrame_ = 1;
    int totalFrames_ = 1;
    bool playing_ = true;
    bool constructed_ = false;
    bool buttonMode_ = false;
    std::map<int, std::function<void()>> scripts_;
    std::map<int, std::weak_ptr<DisplayObject>> timeline_;  // placement index -> instance
};

// Runs a made object's post-construction step (a clip's first frame script).
void finishConstruction(DisplayObject& obj);

// Makes a display object and runs its post-construction step (first frame's script).
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    auto obj = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<MovieClip, T>) obj->constructed();
    return obj;
}

class Stage : public DisplayObjectContainer {
public:
    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;
    Stage();
    ~Stage() override;

    double stageWidth() const { return WIDTH; }
    double stageHeight() const { return HEIGHT; }
    Point pointer;  // last pointer position in stage coordinates

    enum class Orientation { DEFAULT, UPSIDE_DOWN, ROTATED_LEFT, ROTATED_RIGHT };
    Orientation orientation = Orientation::ROTATED_RIGHT;
    bool autoOrients = true;
    void setAspectRatio(const std::string& ratio) { aspectRatio = ratio; }
    void setOrientation(Orientation o) { orientation = o; }
    std::string aspectRatio = "landscape";
    // The device turns: a cancelable "orientationChanging", then "orientationChange".
    void deviceTurned(Orientation to);

    // Input, delivered by the front ends. pointerUp delivers "click" when the pointer is
    // released over the object it pressed; tap() is pointerDown followed by pointerUp.
    DisplayObject* hitTest(Point stagePoint) const;
    // A stage point where `o` itself draws and where a tap reaches it (it is the target or
    // holds the target): the middle of its bounds when that point does, else the such point
    // nearest the middle of all of them. None when the object takes no tap anywhere.
    std::optional<Point> tapPoint(const DisplayObject& o) const;
    void tap(double x, double y);
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);

    // Drag bookkeeping.
    void setDragged(DisplayObjectContainer* obj, bool lockCenter, std::optional<Rect> bounds);
    void clearDragged(DisplayObjectContainer* obj);

    std::string inputMode = "touchPoint";

private:
    std::vector<DisplayPtr> pathOf(DisplayObject* target) const;
    void deliver(const std::vector<DisplayPtr>& path, MouseEvent& e);
    std::vector<DisplayPtr> deliverAt(const std::string& type, double x, double y);
    void moveDragged();
    std::weak_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> dragged_;
    Point dragOffset_;
    std::optional<Rect> dragBounds_;
};

class OrientationEvent : public Event {
public:
    OrientationEvent(std::string type, Stage::Orientation before, Stage::Orientation after, bool cancelable)
        : Event(std::move(type), false, cancelable), beforeOrientation(before), afterOrientation(after) {}
    Stage::Orientation beforeOrientation, afterOrientation;
};

}  // namespace rt
