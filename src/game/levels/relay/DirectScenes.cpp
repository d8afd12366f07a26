// The direct scenes: the cat is a tappable child of the scene, or of its clip, from the
// moment the scene is shown; its tap is the find.
#include "comms/GameSingleton.h"
#include "levels/scene/LevelScene.h"
#include "utils/random/RandomNumber.h"

namespace {
constexpr const char* CLICK = rt::Event::CLICK;
const rt::ArtChild kKittyBtn{"kittyBtn"};
const rt::ArtChild kCat{"cat"};
const rt::ArtChild kKitty{"kitty"};  // Level3's cat in its three poses
const rt::ArtChild kCloths[] = {{"sadi1"}, {"sadi2"}, {"sadi3"}};
const rt::ArtChild kLevelClip{"level"};  // the scene's clip, which holds the cat
const rt::ArtChild kClipKittyBtn{"level/kittyBtn"};
const rt::ArtChild kClipKitty{"level/kitty"};
}

// The cat's button, ready in the constructor, which also lets taps count at once.
class Level1 final : public LevelScene {
public:
    Level1() : LevelScene("Level1") { setUp(); }

protected:
    void init() override {}  // the set-up ran in the constructor

private:
    void setUp() {
        if (auto* cat = need(kKittyBtn)) cat->addEventListener(CLICK, this, &Level1::catClick);
        startGameFlag();
    }
    void startGameFlag() { GameSingleton::getInstance()->game_on = true; }
    void catClick(rt::MouseEvent&) {
        standardFind([this] { removeAllListener(); });
    }
    void removeAllListener() {
        if (auto* cat = getChildByName(kKittyBtn)) cat->removeEventListener(CLICK, this, &Level1::catClick);
    }
};
RT_REGISTER_CLASS_ART(Level1, rt::ArtContract<Level1>({kKittyBtn, kCat}));

// The cat in one of three poses, chosen anew each time, under three cloths the player can
// drag away; the scene goes blank at the find.
class Level3 final : public LevelScene {
public:
    int ranNum = 1;

    Level3() : LevelScene("Level3") {
        addFrameScript(1, [this] {
            ranNum = RandomNumber::randomNumWithin(1, 3);
            debug().show(std::to_string(ranNum));
            kitty_ = need<rt::MovieClip>(kKitty);
            if (kitty_) kitty_->gotoAndStop(ranNum);
        });
    }

protected:
    void init() override {
        if (!kitty_) kitty_ = need<rt::MovieClip>(kKitty);
        if (kitty_) kitty_->addEventListener(CLICK, this, &Level3::handleKittyClick);
    }
    void onCleared() override { kitty_ = nullptr; }

private:
    void handleKittyClick(rt::MouseEvent&) {
        if (!beginFind()) return;
        removeAllListener();
        removeDispElements();
        changeLevel();
    }
    void removeAllListener() {
        if (kitty_) kitty_->removeEventListener(CLICK, this, &Level3::handleKittyClick);
    }
    void removeDispElements() { clearNow(); }

    rt::MovieClip* kitty_ = nullptr;
};
RT_REGISTER_CLASS_ART(Level3, rt::ArtContract<Level3>({kKitty, kCloths[0], kCloths[1], kCloths[2]}));

// The cat's button inside the scene clip; the scene goes blank at the find.
class Level26 final : public LevelScene {
public:
    Level26() : LevelScene("Level26") {}

protected:
    void init() override {
        useTouchInput();
        if (auto* cat = need(kClipKittyBtn)) cat->addEventListener(CLICK, this, &Level26::handleKittyClick);
    }

private:
    void handleKittyClick(rt::MouseEvent&) {
        if (!beginFind()) return;
        removeAllListener();
        removeDisplayObj();
        changeLevel();
    }
    void removeAllListener() {
        if (auto* cat = findPath(kClipKittyBtn)) cat->removeEventListener(CLICK, this, &Level26::handleKittyClick);
    }
    void removeDisplayObj() { clearNow(); }
};
RT_REGISTER_CLASS_ART(Level26, rt::ArtContract<Level26>({kLevelClip, kClipKittyBtn}));

// The cat clip inside the scene clip, tapped directly.
class Level58 final : public LevelScene {
public:
    Level58() : LevelScene("Level58") {}

protected:
    void init() override {
        useTouchInput();
        if (auto* cat = need(kClipKitty)) cat->addEventListener(CLICK, this, &Level58::handleKitty);
    }

private:
    void handleKitty(rt::MouseEvent&) {
        standardFind([this] { removeAllListener(); });
    }
    void removeAllListener() {
        if (auto* cat = findPath(kClipKitty)) cat->removeEventListener(CLICK, this, &Level58::handleKitty);
    }
};
RT_REGISTER_CLASS_ART(Level58, rt::ArtContract<Level58>({kLevelClip, kClipKitty}));
