#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"

// A level scene whose cat can be caught only at the right moment: a loop of one-shot timers
// (or tweens) opens and shuts a window on the cat, moves it or jumps the art's frames. The
// loop stops at the find and when the scene leaves the stage.
class PeekScene : public LevelScene {
public:
    explicit PeekScene(const std::string& symbol);
    ~PeekScene() override;

    // Loop timers still pending.
    int pendingLoopTimers() const;

protected:
    // A loop timer: cancelled by stopLoop(), and when the scene leaves the stage.
    rt::TimerId loopAfter(std::int64_t ms, std::function<void()> fn);
    void cancelLoop(rt::TimerId& id);
    // Cancels every loop timer; derived scenes also stop their tweens.
    virtual void stopLoop();

    static int randomWithin(int min, int max);

private:
    void onRemovedFromStage(rt::Event& e);

    std::vector<rt::TimerId> loop_;
};

namespace rt {
class Loader;
}

// Reads a table of the blinking scenes (levels/blink.json) in place of the shipped one;
// returns its problems.
std::vector<std::string> loadBlinkTable(const std::string& text, const std::string& source);
std::vector<std::string> loadBlinkTable(const rt::Loader& loader);
