#include "levels/tile/TileScene.h"

#include <algorithm>

#include "comms/GameSingleton.h"
#include "runtime/Log.h"
#include "utils/random/RandomNumber.h"

namespace {
constexpr const char* CLICK = rt::Event::CLICK;
}

TileScene::TileScene(const std::string& symbol, const TileRow& row) : LevelScene(symbol), row_(row) {
    if (row_.stopFrame1) addFrameScript(1, [this] { stop(); });
    if (row_.stopFrame2) addFrameScript(2, [this] { stop(); });
    useTouchInput();
    auto* gs = GameSingleton::getInstance();
    gs->trackPage("level" + std::to_string(gs->currentLevel() - 1));
    if (row_.number) {
        enableDebug(symbol);
        log("Spell " + std::to_string(row_.number) + " Loaded");
    }
    for (int i = 1; i <= row_.tiles(); ++i) need<rt::MovieClip>("alpha" + std::to_string(i));
}

void TileScene::init() {
    if (row_.number) log("init Spell " + std::to_string(row_.number));
    randomlyArrangeFrames();
    attachEventListener();
}

int TileScene::upper() const {
    const rt::MovieClip* a1 = tile(0);
    const int frames = a1 ? a1->totalFrames() : 1;
    switch (row_.upper) {
    case TileRow::Upper::FIXED: return row_.R;
    case TileRow::Upper::ALPHA1_FRAMES: return frames;
    case TileRow::Upper::ALPHA1_FRAMES_LESS_ONE: return frames - 1;
    }
    return row_.R;
}

int TileScene::getRandomFrame(int R) { return RandomNumber().randomRange(1, R); }

void TileScene::randomlyArrangeFrames() {
    const int R = upper();
    for (int draws = 1;; ++draws) {
        for (int i = 0; i < row_.tiles(); ++i) {
            rt::MovieClip* t = tile(i);
            const int r = getRandomFrame(R);
            if (row_.logDraws) log(std::to_string(r));
            // A draw beyond the tile's last frame lands on that frame: 5 on a tile of 3 frames
            // shows 3. The inner max keeps the upper bound at 1 or more, since std::clamp is
            // undefined when its bounds cross.
            if (t) t->gotoAndStop(std::clamp(r, 1, std::max(1, t->totalFrames())));
        }
        if (!check()) return;
        // With every target at 1 and an upper end of 1, each draw is the solution, and the loop
        // would never end without this limit.
        if (draws >= MAX_DRAWS) {
            rt::log("faulty art: '" + className() + "' can only start solved");
            return;
        }
    }
}

bool TileScene::check() {
    for (int i = 0; i < row_.tiles(); ++i) {
        const rt::MovieClip* t = tile(i);
        if (!t || t->currentFrame() != row_.targets[i]) return false;
    }
    if (row_.logCheck) log("retirnung true");
    return true;
}

void TileScene::attachEventListener() {
    for (int i = 0; i < row_.tiles(); ++i)
        if (auto* t = tile(i)) t->addEventListener(CLICK, this, &TileScene::handleClick);
}

void TileScene::removeAllListener() {
    for (int i = 0; i < row_.tiles(); ++i)
        if (auto* t = tile(i)) t->removeEventListener(CLICK, this, &TileScene::handleClick);
}

void TileScene::handleClick(rt::MouseEvent& e) {
    auto* t = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!t) return;
    const std::string clicked = "clickkkkk " + t->name;
    if (row_.logClicks) log(clicked);
    if (row_.plainClicks) rt::log(clicked);
    // A tile on its last frame stays there, with no wrap to frame 1.
    if (t->currentFrame() < t->totalFrames()) t->gotoAndStop(t->currentFrame() + 1);
    if (!check()) {
        if (row_.number) log("no change");
        return;
    }
    if (!beginFind()) return;
    if (row_.logClicks) log("----level complete----");
    // Comes before the jump to frame 2, because tile() looks up the tiles of the frame shown and
    // would no longer reach replaced ones.
    removeAllListener();
    if (row_.toFrame2) gotoAndStop(2);
    reportCatFound();
    after(MEOW_DELAY_MS, [this] { changeLevel(); });
}

void TileScene::changeLevel() {
    // Only schedules the clearing, so the meow below starts while the tiles are still on show.
    after(CLEAR_DELAY_MS, [this] { removeAllDisplayObjects(); });
    meow();
}
