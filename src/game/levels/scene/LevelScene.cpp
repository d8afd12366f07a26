#include "levels/scene/LevelScene.h"

#include "comms/GameSingleton.h"
#include "runtime/Log.h"
#include "runtime/Runtime.h"

LevelScene::LevelScene(const std::string& symbol) : rt::MovieClip(symbol), debug_(symbol, false) {
    addEventListener(rt::Event::ADDED_TO_STAGE, this, &LevelScene::onAddedToStage);
}

LevelScene::~LevelScene() = default;

void LevelScene::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, this, &LevelScene::onAddedToStage);
    if (initialised_) return;
    // Set before init() runs, so a set-up that leads back here cannot start a second one.
    initialised_ = true;
    init();
}

void LevelScene::enableDebug(const std::string& tag) { debug_ = Debug(tag, true); }

void LevelScene::armToyRelay(const std::string& logLine) {
    toyLogLine_ = logLine;
    if (auto* toy = need<rt::MovieClip>(TOY_CLIP)) toy->addEventListener(TOY_FOUND, this, &LevelScene::foundToy);
}

void LevelScene::foundToy(rt::Event&) {
    debug_.show(toyLogLine_);
    GameSingleton::getInstance()->toyFound();
}

bool LevelScene::beginFind() {
    if (found_) {
        debug_.show("the cat was already found in this scene");
        return false;
    }
    found_ = true;
    return true;
}

void LevelScene::standardFind(const std::function<void()>& disarm) {
    if (!beginFind()) return;
    if (disarm) disarm();
    // This only starts the timer: changeLevel() reports the find at once, while the children stay
    // for another 1600 ms.
    clearAfter(CLEAR_DELAY_MS);
    changeLevel();
}

void LevelScene::changeLevel() {
    meow();
    reportCatFound();
}

void LevelScene::meow() { GameSingleton::getInstance()->meow(); }

void LevelScene::reportCatFound() { GameSingleton::getInstance()->catFound(mouseX(), mouseY()); }

void LevelScene::clearAfter(std::int64_t ms) {
    // The lambda holds a bare this, so the timer must belong to the scene, as after() arranges.
    after(ms, [this] { clearNow(); });
}

void LevelScene::clearNow() {
    removeChildren();
    // Derived classes null their child pointers here, so handlers that can run later must test
    // them first.
    onCleared();
}

rt::TimerId LevelScene::after(std::int64_t ms, std::function<void()> fn) {
    return rt::setTimeout(std::move(fn), ms, this);
}

void LevelScene::useTouchInput() {
    if (rt::Runtime::exists()) rt::Runtime::get().stage().inputMode = "touchPoint";
}
