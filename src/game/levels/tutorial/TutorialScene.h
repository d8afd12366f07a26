#pragma once
#include <string>

#include "levels/scene/LevelScene.h"

// Base of the four tutorial scenes: each runs its own timeline, a step per stop; frame
// scripts arm the step buttons, each button is disarmed by its own tap, and the scene's own
// "catFound" is the find: every child goes at once, then the meow and the game state's
// catFound. There is no set-up on being added to the stage.
class TutorialScene : public LevelScene {
public:
    static constexpr const char* CAT_FOUND = "catFound";
    static constexpr const char* CAT_BTN = "catBtn";  // the cat button, on the frame each scene gives

    explicit TutorialScene(const std::string& symbol);

protected:
    void init() override {}

    // A frame script that arms a button: touch input, the timeline stops, the button listens.
    template <class T> void armStep(const std::string& button, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        useTouchInput();
        stop();
        if (auto* b = need(button)) b->addEventListener(rt::Event::CLICK, owner, fn);
    }
    template <class T> void disarmStep(const std::string& button, T* owner, void (T::*fn)(rt::MouseEvent&)) {
        if (auto* b = getChildByName(button)) b->removeEventListener(rt::Event::CLICK, owner, fn);
    }

    // Writes a looked-up text into a text field of the current frame.
    void showText(const std::string& field, const std::string& textId);

    // Arms the cat button as a step; its tap disarms it and reports "catFound" on the scene.
    void armCat() { armStep(CAT_BTN, this, &TutorialScene::catClick); }

private:
    void catClick(rt::MouseEvent& e);
    void handleCatFound(rt::Event& e);
};
