#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "levels/scene/LevelScene.h"
#include "levels/scene/SceneTable.h"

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

// The blinking scenes, one class per row of levels/blink.json.
struct BlinkRow {
    std::string id;
    std::string clip;
    std::string button;
    bool hiddenAtSetup = false;
    int shutFrame = 1;
    int openFrom = 1, openTo = 1;
    int openMs = 1;
    bool trace = false;  // drawn frames and the find's point go to the plain debug output
};
extern SceneTable<BlinkRow> blinkScenes;
