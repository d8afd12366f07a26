// The eight peek scenes: the blinking Level7, Level25 and Level40 (one row each of
// levels/blink.json), the bell and door of Level9, the wandering cat of Level10, the jumping
// eyes of Level27 and the random frames of Level30 and Level37.
#include <string>
#include <vector>

#include "clips/trigger/SceneClip.h"
#include "levels/peek/PeekScene.h"
#include "levels/scene/SceneTable.h"
#include "runtime/Log.h"
#include "runtime/Tween.h"

namespace {

// ---- blinking scenes ---------------------------------------------------------------------

constexpr int SHUT_MS = 1000;

// Opens a window on the cat for a moment, then shuts it for a second, over and over.
class BlinkScene : public PeekScene {
public:
    // The scene keeps its own copy of the row, so reading the table again does not change a scene
    // that is already running.
    explicit BlinkScene(const BlinkRow& row) : PeekScene(row.id), row_(row) {}

protected:
    void init() override {
        level_ = need<rt::MovieClip>(row_.clip);
        btn_ = need(row_.clip + "/" + row_.button);
        // Leaving here starts no timer and adds no listener, which is why the other methods can
        // use both pointers without testing them.
        if (!level_ || !btn_) return;
        if (row_.hiddenAtSetup) btn_->visible = false;
        btn_->addEventListener(rt::Event::CLICK, this, &BlinkScene::handleKittyClick);
        timer_ = loopAfter(SHUT_MS, [this] { eyesOpen(); });
    }

    // The base class cancels the timers by their ids; the copy held here is then reset, as it no
    // longer names a pending timer.
    void stopLoop() override {
        PeekScene::stopLoop();
        timer_ = 0;
    }

    void onCleared() override {
        level_ = nullptr;
        btn_ = nullptr;
    }

private:
    // Each half of the blink starts the timer for the other half, so one timer at most is pending.
    // With openMs at 300, the window opens at about 1000 ms, shuts at 1300 and opens again at
    // 2300.
    void eyesOpen() {
        int frame = randomWithin(row_.openFrom, row_.openTo);
        if (row_.trace) rt::log(std::to_string(frame));
        btn_->visible = true;
        level_->gotoAndStop(frame);
        timer_ = loopAfter(row_.openMs, [this] { eyesClose(); });
    }

    void eyesClose() {
        // The button is hidden as well as the frame changed, so a tap on a shut window finds no
        // cat.
        btn_->visible = false;
        level_->gotoAndStop(row_.shutFrame);
        timer_ = loopAfter(SHUT_MS, [this] { eyesOpen(); });
    }

    void handleKittyClick(rt::MouseEvent&) {
        if (!beginFind()) return;
        removeAllListener();
        // The loop must end before clearAfter(): eyesOpen() and eyesClose() use level_ and btn_
        // untested, and onCleared() sets both to null.
        stopLoop();
        if (row_.trace) rt::log(std::to_string(mouseX()) + " " + std::to_string(mouseY()));
        clearAfter();
        changeLevel();
    }

    void removeAllListener() { btn_->removeEventListener(rt::Event::CLICK, this, &BlinkScene::handleKittyClick); }

    const BlinkRow row_;
    rt::MovieClip* level_ = nullptr;
    rt::DisplayObject* btn_ = nullptr;
    rt::TimerId timer_ = 0;
};

// Fills one row and reports at most one of the two problems below, the missing names first. A row
// with openFrom 6 and openTo 4 is reported as opening on frames 6 to 4.
void readBlinkRow(RowFields& f, BlinkRow& r) {
    f.text("clip", r.clip);
    f.text("button", r.button);
    f.flag("hiddenAtSetup", r.hiddenAtSetup);
    f.whole("shutFrame", r.shutFrame, 1);
    f.whole("openFrom", r.openFrom, 1);
    f.whole("openTo", r.openTo, 1);
    f.whole("openMs", r.openMs, 1);
    f.flag("trace", r.trace);
    if (r.clip.empty() || r.button.empty()) f.fail("names no clip and button");
    else if (r.openFrom > r.openTo)
        f.fail("opens on frames " + std::to_string(r.openFrom) + " to " + std::to_string(r.openTo));
}

// ---- Level9: ring the bell, the door opens on the cat for a moment ------------------------

constexpr const char* DOOR_OPEN = "movieClipStop";
constexpr int DOOR_SHUT_FRAME = 29;
constexpr int DOOR_OPENING_FRAME = 30;
const rt::ArtChild kRingBtn{"ringBtn"};
const rt::ArtChild kDoor{"level9"};

class Level9 final : public PeekScene {
public:
    Level9() : PeekScene("Level9") {}

protected:
    void init() override {
        ring_ = need(kRingBtn);
        door_ = need<rt::MovieClip>(kDoor);
        kitty_ = need("level9/kittyBtn");
        if (!ring_ || !door_ || !kitty_) return;
        kitty_->visible = false;
        door_->addEventListener(DOOR_OPEN, this, &Level9::doorOpened);
        ring_->addEventListener(rt::Event::CLICK, this, &Level9::handleRingClick);
    }

    void onCleared() override {
        ring_ = nullptr;
        door_ = nullptr;
        kitty_ = nullptr;
    }

private:
    void handleRingClick(rt::MouseEvent&) { door_->gotoAndPlay(DOOR_OPENING_FRAME); }

    void doorOpened(rt::Event&) {
        kitty_->visible = true;
        // The cat can be caught for a random time of 100 to 500 ms, drawn anew at each opening.
        close_ = loopAfter(getRandomNum(), [this] { closeDoor(); });
        kitty_->addEventListener(rt::Event::CLICK, this, &Level9::handleKittyClick);
    }

    void closeDoor() {
        // Both pointers are null once the scene is cleared, so a close that comes later does
        // nothing.
        if (!kitty_ || !door_) return;
        kitty_->visible = false;
        door_->gotoAndStop(DOOR_SHUT_FRAME);
    }

    static int getRandomNum() { return randomWithin(100, 500); }

    void handleKittyClick(rt::MouseEvent&) {
        if (!beginFind()) return;
        // Must come before clearAfter(), because onCleared() nulls the three pointers used here
        // without a test.
        removeAllListener();
        // Otherwise this timer could hide the cat and shut the door after the catch.
        cancelLoop(close_);
        clearAfter();
        changeLevel();
    }

    void removeAllListener() {
        door_->removeEventListener(DOOR_OPEN, this, &Level9::doorOpened);
        ring_->removeEventListener(rt::Event::CLICK, this, &Level9::handleRingClick);
        kitty_->removeEventListener(rt::Event::CLICK, this, &Level9::handleKittyClick);
    }

    rt::DisplayObject* ring_ = nullptr;
    rt::MovieClip* door_ = nullptr;
    rt::DisplayObject* kitty_ = nullptr;
    rt::TimerId close_ = 0;
};
RT_REGISTER_CLASS_ART(Level9, rt::ArtContract<Level9>({kRingBtn, kDoor}, 1));

// ---- Level10: the cat never rests ---------------------------------------------------------

const rt::ArtChild kWanderingKitty{"kitty"};

class Level10 final : public PeekScene {
public:
    Level10() : PeekScene("Level10") {}

protected:
    void init() override {
        kitty_ = need(kWanderingKitty);
        if (!kitty_) return;
        kitty_->addEventListener(rt::Event::CLICK, this, &Level10::handleKittyClick);
        animateKitty();
    }

    // The movement is a chain of tweens, which the base class's timer list does not know, so it is
    // killed here. The test covers a scene whose art gave no kitty: it still gets this call when
    // it leaves the stage.
    void stopLoop() override {
        PeekScene::stopLoop();
        if (kitty_) rt::Tween::killTweensOf(kitty_);
    }

private:
    // Moves the cat to a random point and calls itself again on arrival, so the walk has no end of
    // its own; only killing the tween breaks the chain.
    void animateKitty() {
        rt::Point to = getRandomCoordinates();
        rt::TweenVars vars;
        vars.x = to.x;
        vars.y = to.y;
        vars.onComplete = [this] { animateKitty(); };
        rt::Tween::to(kitty_, 1.0, std::move(vars));
    }

    // Bounds for the cat's position: x from 62 to 730, y from 69 to 411.
    static rt::Point getRandomCoordinates() { return {double(randomWithin(62, 730)), double(randomWithin(69, 411))}; }

    void handleKittyClick(rt::MouseEvent&) {
        if (!beginFind()) return;
        // Stops the cat where it was caught; a tween left alive would start the next one on
        // completion.
        stopLoop();
        removeAllListener();
        changeLevel();
    }

    void removeAllListener() { kitty_->removeEventListener(rt::Event::CLICK, this, &Level10::handleKittyClick); }

    rt::DisplayObject* kitty_ = nullptr;
};
RT_REGISTER_CLASS_ART(Level10, rt::ArtContract<Level10>({kWanderingKitty}, 1));

// ---- Level27: the eyes jump about ---------------------------------------------------------

const rt::ArtChild kEyes{"eyes"};

class Level27 final : public PeekScene {
public:
    Level27() : PeekScene("Level27") {}

protected:
    void init() override {
        eyes_ = need(kEyes);
        if (!eyes_) return;
        eyes_->addEventListener(rt::Event::CLICK, this, &Level27::handleEyesClick);
        loopAfter(500, [this] { changeEyesPos(); });
    }

private:
    // Moves the eyes in one step, with no tween, and sets the timer for the next jump. They stay
    // visible and can be tapped throughout.
    void changeEyesPos() {
        eyes_->x = randomWithin(82, 718);
        eyes_->y = randomWithin(74, 400);
        loopAfter(1000, [this] { changeEyesPos(); });
    }

    void handleEyesClick(rt::MouseEvent&) {
        if (!beginFind()) return;
        removeAllListener();
        removeDisplayObj();
        changeLevel();
    }

    void removeAllListener() { eyes_->removeEventListener(rt::Event::CLICK, this, &Level27::handleEyesClick); }
    // Takes nothing off the display; it only cancels the pending jump.
    void removeDisplayObj() { stopLoop(); }

    rt::DisplayObject* eyes_ = nullptr;
};
RT_REGISTER_CLASS_ART(Level27, rt::ArtContract<Level27>({kEyes}, 1));

// ---- Level30 and Level37: the art jumps to random frames ----------------------------------

constexpr const char* KITTY_FOUND = "kittyFound";
const rt::ArtChild kJumpingClip{"level"};

class Level30 final : public PeekScene {
public:
    Level30() : PeekScene("Level30") {}

protected:
    void init() override {
        level_ = need<rt::MovieClip>(kJumpingClip);
        if (level_) level_->addEventListener("activateKitty", this, &Level30::activateKitty);
    }

private:
    void activateKitty(rt::Event&) {
        // The cat is looked up when the event arrives, not in init(). If it is not found the jumps
        // still start, but no find can follow.
        kitty_ = need("level/kitty");
        if (kitty_) kitty_->addEventListener(KITTY_FOUND, this, &Level30::kittyFound);
        trasmitt();
    }

    // Jumps to a random frame from 39 to 45 and repeats after 1100 ms.
    void trasmitt() {
        level_->gotoAndStop(randomWithin(39, 45));
        // A further activateKitty event calls this while a jump is still pending; cancelling that
        // one first keeps a single chain running.
        cancelLoop(jump_);
        jump_ = loopAfter(1100, [this] { trasmitt(); });
    }

    void kittyFound(rt::Event&) {
        if (!beginFind()) return;
        removeAllListener();
        cancelLoop(jump_);
        changeLevel();
    }

    void removeAllListener() {
        level_->removeEventListener("activateKitty", this, &Level30::activateKitty);
        // kitty_ is null until activateKitty has found it.
        if (kitty_) kitty_->removeEventListener(KITTY_FOUND, this, &Level30::kittyFound);
    }

    rt::MovieClip* level_ = nullptr;
    rt::DisplayObject* kitty_ = nullptr;
    rt::TimerId jump_ = 0;
};
RT_REGISTER_CLASS_ART(Level30, rt::ArtContract<Level30>({kJumpingClip}, 1));

class Level37 final : public PeekScene {
public:
    Level37() : PeekScene("Level37") {}

protected:
    void init() override {
        level_ = need<rt::MovieClip>(kJumpingClip);
        kitty_ = need("level/kitty");
        if (!level_ || !kitty_) return;
        kitty_->addEventListener(KITTY_FOUND, this, &Level37::handleKittyFound);
        jump_ = loopAfter(900, [this] { changeFrames(); });
    }

    void onCleared() override {
        level_ = nullptr;
        kitty_ = nullptr;
    }

private:
    void changeFrames() {
        level_->gotoAndStop(randomWithin(1, 6));
        // Each jump stores the id of the next one, so cancelling jump_ is enough to end the chain.
        jump_ = loopAfter(900, [this] { changeFrames(); });
    }

    void handleKittyFound(rt::Event&) {
        if (!beginFind()) return;
        removeAllListeners();
        // Must happen before clearAfter(), since changeFrames() uses level_ without a test and
        // onCleared() nulls it.
        cancelLoop(jump_);
        clearAfter();
        changeLevel();
    }

    void removeAllListeners() { kitty_->removeEventListener(KITTY_FOUND, this, &Level37::handleKittyFound); }

    rt::MovieClip* level_ = nullptr;
    rt::DisplayObject* kitty_ = nullptr;
    rt::TimerId jump_ = 0;
};
RT_REGISTER_CLASS_ART(Level37, rt::ArtContract<Level37>({kJumpingClip}, 1));

}  // namespace

SceneTable<BlinkRow> blinkScenes({.file = "levels/blink.json",
                                  .read = readBlinkRow,
                                  .make = [](const BlinkRow& r) { return std::make_shared<BlinkScene>(r); },
                                  .needs =
                                      [](const BlinkRow& r) {
                                          return artNeeds(0, {{r.clip, 1}});
                                      }});
