// The tutorial of episode 0: four scenes, always played in this order.
#include "comms/GameSingleton.h"
#include "levels/tutorial/TutorialScene.h"
#include "localisation/Localise.h"

// The scene listens to itself, so whatever dispatches "catFound" on it makes the find: catClick()
// here, or the fan's handler in Tutorial_04. It is set up in the constructor because init() is
// empty for these scenes.
TutorialScene::TutorialScene(const std::string& symbol) : LevelScene(symbol) {
    addEventListener(CAT_FOUND, this, &TutorialScene::handleCatFound);
}

void TutorialScene::showText(const std::string& field, const std::string& textId) {
    if (auto* t = need<rt::TextField>(field)) t->setText(Localise::getText(textId));
}

void TutorialScene::catClick(rt::MouseEvent&) {
    // Comes before the dispatch, since handleCatFound() clears the scene's children and catBtn
    // could not be looked up by name afterwards.
    disarmStep("catBtn", this, &TutorialScene::catClick);
    dispatchEvent(std::string(CAT_FOUND));
}

void TutorialScene::handleCatFound(rt::Event&) {
    if (!beginFind()) return;
    removeEventListener(CAT_FOUND, this, &TutorialScene::handleCatFound);
    // The children go at once, with no delay, and only then does changeLevel() run.
    clearNow();
    changeLevel();
}

// The cat to tap.
class Tutorial_01 final : public TutorialScene {
public:
    Tutorial_01() : TutorialScene("Tutorial_01") {
        showText("txt", "59");
        addFrameScript(1, [this] { armCat(); });
    }
};
RT_REGISTER_CLASS(Tutorial_01, {.minFrames = 0, .labels = {}, .children = {{"catBtn", 1}, {"txt", 1}}});

// A box to tap before the cat, with texts on the tap count.
class Tutorial_02 final : public TutorialScene {
public:
    // The timeline plays from frame 1 to 15 and stops for the box, resumes at 16 on its tap, and
    // stops again at 37 for the cat. The constructor fills the text fields of the first frame.
    Tutorial_02() : TutorialScene("Tutorial_02") {
        showText("txt1", "60");
        showText("txt2", "61");
        addFrameScript(15, [this] { armStep("boxBtn", this, &Tutorial_02::boxClick); });
        addFrameScript(37, [this] {
            // The second text waits for this frame, so the player reads it only after the box has
            // been tapped.
            showText("txt2", "62");
            armCat();
        });
    }

private:
    void boxClick(rt::MouseEvent&) {
        disarmStep("boxBtn", this, &Tutorial_02::boxClick);
        // Resumes one frame past the arming one; going back to 15 would run its script again,
        // stopping the timeline and re-arming the box.
        gotoAndPlay(16);
    }
};
// txt2 is listed for frames 1 and 37 because it is written at both.
RT_REGISTER_CLASS(Tutorial_02, {.minFrames = 37, .labels = {},
                                .children = {{"txt1", 1}, {"txt2", 1}, {"txt2", 37}, {"boxBtn", 15},
                                             {"catBtn", 37}}});

// A box to tap twice before the cat.
class Tutorial_03 final : public TutorialScene {
public:
    // Two stops share the button name boxBtn but have handlers of their own: a tap at frame 1
    // plays on from 3 to 28, a tap there plays from 29 to 50, where the cat is armed.
    Tutorial_03() : TutorialScene("Tutorial_03") {
        addFrameScript(1, [this] { armStep("boxBtn", this, &Tutorial_03::firstBoxClick); });
        addFrameScript(28, [this] { armStep("boxBtn", this, &Tutorial_03::secondBoxClick); });
        addFrameScript(50, [this] { armCat(); });
    }

private:
    void firstBoxClick(rt::MouseEvent&) {
        disarmStep("boxBtn", this, &Tutorial_03::firstBoxClick);
        gotoAndPlay(3);
    }
    void secondBoxClick(rt::MouseEvent&) {
        disarmStep("boxBtn", this, &Tutorial_03::secondBoxClick);
        gotoAndPlay(29);
    }
};
RT_REGISTER_CLASS(Tutorial_03, {.minFrames = 50, .labels = {}, .children = {{"boxBtn", 1}, {"boxBtn", 28}, {"catBtn", 50}}});

// The hint walkthrough on a replica of the HUD, then a fan to tap twice with the cat behind.
class Tutorial_04 final : public TutorialScene {
public:
    // Frames 1 to 3 are the hint steps, each left by its own button, and frame 4 starts the fan
    // part: the first tap plays 5 to 7, the second 8 to 10. At frame 10 the scene waits for the
    // fan's event instead of a tap of its own.
    Tutorial_04() : TutorialScene("Tutorial_04") {
        game()->hideHUD();
        addFrameScript(1, [this] {
            addEventListener(rt::Event::ENTER_FRAME, this, &Tutorial_04::onEnterFrame);
            // Fills the counter straight away, without waiting for the first ENTER_FRAME event.
            copyTapCount();
            // Paired with frame 4, which sets this flag back to true and shows the HUD that the
            // constructor hid. A change to one end needs the same at the other.
            game()->hudNeededWhenGameResumed = false;
            showText("txt1", "220");
            armStep("hint_btn", this, &Tutorial_04::hintClick);
            // Unlike the other steps, this button is not disarmed by its tap, so the player can
            // pause more than once.
            armStep("pause_btn", this, &Tutorial_04::pauseClick);
        });
        addFrameScript(2, [this] { armStep("yes_btn", this, &Tutorial_04::yesClick); });
        addFrameScript(3, [this] {
            showText("txt4", "68");
            showText("txt5", "69");
            armStep("ok_btn", this, &Tutorial_04::okClick);
        });
        addFrameScript(4, [this] {
            armStep("fanBtn", this, &Tutorial_04::fanClick);
            game()->hudNeededWhenGameResumed = true;
            game()->showHUD();
        });
        addFrameScript(7, [this] { armStep("fanBtn2", this, &Tutorial_04::secondFanClick); });
        addFrameScript(10, [this] {
            // Does by hand what armStep() does for a button, because the fan is listened to for
            // "catFound" and not for a click.
            useTouchInput();
            stop();
            if (auto* fan = need("fan")) fan->addEventListener(CAT_FOUND, this, &Tutorial_04::fanCatFound);
        });
    }

private:
    static GameSingleton* game() { return GameSingleton::getInstance(); }

    void onEnterFrame(rt::Event&) { copyTapCount(); }
    void copyTapCount() {
        // Called on each ENTER_FRAME until ok_btn is tapped, so a frame without the counter, or
        // with another kind of object under that name, is passed over quietly.
        if (auto* t = getChildByName("clicksCount"))
            if (auto* field = dynamic_cast<rt::TextField*>(t)) field->setText(std::to_string(game()->clickCount));
    }
    void hintClick(rt::MouseEvent&) {
        disarmStep("hint_btn", this, &Tutorial_04::hintClick);
        gotoAndStop(2);
    }
    void pauseClick(rt::MouseEvent&) { game()->handlePause(); }
    void yesClick(rt::MouseEvent&) {
        disarmStep("yes_btn", this, &Tutorial_04::yesClick);
        nextFrame();
    }
    void okClick(rt::MouseEvent&) {
        disarmStep("ok_btn", this, &Tutorial_04::okClick);
        nextFrame();
        // The copied tap counter is no longer updated from here on, as frame 4 brings back the HUD
        // itself.
        removeEventListener(rt::Event::ENTER_FRAME, this, &Tutorial_04::onEnterFrame);
    }
    void fanClick(rt::MouseEvent&) {
        disarmStep("fanBtn", this, &Tutorial_04::fanClick);
        gotoAndPlay(5);
    }
    void secondFanClick(rt::MouseEvent&) {
        disarmStep("fanBtn2", this, &Tutorial_04::secondFanClick);
        gotoAndPlay(8);
    }
    void fanCatFound(rt::Event& e) {
        // The listener is taken off the object that sent the event, without a lookup by name, so a
        // second report of this fan is not passed on.
        if (auto* fan = dynamic_cast<rt::EventDispatcher*>(e.currentTarget()))
            fan->removeEventListener(CAT_FOUND, this, &Tutorial_04::fanCatFound);
        // Passes the fan's event on as the scene's own, which leads to handleCatFound() in the
        // base class.
        dispatchEvent(std::string(CAT_FOUND));
    }
};
RT_REGISTER_CLASS(Tutorial_04,
                  {.minFrames = 10, .labels = {},
                   .children = {{"clicksCount", 1}, {"episode", 1}, {"hintCount", 1}, {"message_txt", 1},
                                {"hint_bg", 1}, {"hint_icon", 1}, {"progress_icon", 1}, {"tap_icon", 1},
                                {"hint_btn", 1}, {"pause_btn", 1}, {"buy_hint_btn", 1}, {"txt1", 1},
                                {"yes_btn", 2}, {"txt4", 3}, {"txt5", 3}, {"ok_btn", 3}, {"fanBtn", 4},
                                {"fanBtn2", 7}, {"fan", 10}}});
