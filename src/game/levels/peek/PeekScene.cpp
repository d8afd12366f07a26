#include "levels/peek/PeekScene.h"

#include <algorithm>

#include "runtime/Runtime.h"
#include "utils/random/RandomNumber.h"

PeekScene::PeekScene(const std::string& symbol) : LevelScene(symbol) {
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &PeekScene::onRemovedFromStage);
}

PeekScene::~PeekScene() = default;

void PeekScene::onRemovedFromStage(rt::Event& e) {
    // An event aimed at another object leaves the loop running.
    if (e.target() != this) return;
    stopLoop();
}

rt::TimerId PeekScene::loopAfter(std::int64_t ms, std::function<void()> fn) {
    loop_.erase(std::remove_if(loop_.begin(), loop_.end(), [](rt::TimerId id) { return !rt::scheduler().pending(id); }),
                loop_.end());
    rt::TimerId id = after(ms, std::move(fn));
    loop_.push_back(id);
    return id;
}

void PeekScene::cancelLoop(rt::TimerId& id) {
    if (id) rt::clearTimeout(id);
    id = 0;
}

void PeekScene::stopLoop() {
    for (rt::TimerId id : loop_) rt::clearTimeout(id);
    loop_.clear();
}

int PeekScene::pendingLoopTimers() const {
    return static_cast<int>(
        std::count_if(loop_.begin(), loop_.end(), [](rt::TimerId id) { return rt::scheduler().pending(id); }));
}

int PeekScene::randomWithin(int min, int max) { return RandomNumber::randomNumWithin(min, max); }
