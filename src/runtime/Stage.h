#pragma once
#include <optional>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"

namespace rt {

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
