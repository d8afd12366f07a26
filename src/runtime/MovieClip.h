#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "runtime/DisplayObject.h"

namespace rt {

class SimpleButton : public DisplayObjectContainer {
public:
    SimpleButton() { kind_ = DisplayKind::BUTTON; }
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
    std::string currentLabel() const;                  // the last label at or before the frame
    std::string currentFrameLabel() const;             // the label of this very frame, or empty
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

}  // namespace rt
