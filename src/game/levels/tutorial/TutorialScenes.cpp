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
    disarmStep(CAT_BTN, this, &TutorialScene::catClick);
    dispatchEvent(std::string(CAT_FOUND));
}

void TutorialScene::handleCatFound(rt::Event&) {
    if (!beginFind()) return;
    removeEventListener(CAT_FOUND, this, &TutorialScene::handleCatFound);
    // The children go at once, with no delay, and only then does changeLevel() run.
    clearNow();
    changeLevel();
}

namespace {
// The children each scene reads, on the frame that shows them.
const rt::ArtChild kTxt{"txt"};
const rt::ArtChild kTxt1{"txt1"};
const rt::ArtChild kTxt2{"txt2"};
const rt::ArtChild kLateBox{"boxBtn", 15};  // Tutorial_02's box
const rt::ArtChild kBox{"boxBtn"};          // Tutorial_03's box, again on frame 28
const rt::ArtChild kTapCount{"clicksCount"};
const rt::ArtChild kHintBtn{"hint_btn"};
const rt::ArtChild kPauseBtn{"pause_btn"};
const rt::ArtChild kYesBtn{"yes_btn", 2};
const rt::ArtChild kTxt4{"txt4", 3};
const rt::ArtChild kTxt5{"txt5", 3};
const rt::ArtChild kOkBtn{"ok_btn", 3};
const rt::ArtChild kFanBtn{"fanBtn", 4};
const rt::ArtChild kFanBtn2{"fanBtn2", 7};
const rt::ArtChild kFan{"fan", 10};
}  // namespace

// The cat to tap.
class Tutorial_01 final : public TutorialScene {
public:
    Tutorial_01() : TutorialScene("Tutorial_01") {
        showText(kTxt, "59");
        addFrameScript(1, [this] { armCat(); });
    }
};
RT_REGISTER_CLASS_ART(Tutorial_01, rt::ArtContract<Tutorial_01>({{Tutorial_01::CAT_BTN, 1}, kTxt}));

// A box to tap before the cat, with texts on the tap count.
class Tutorial_02 final : public TutorialScene {
public:
    Tutorial_02() : TutorialScene("Tutorial_02") {
        showText(kTxt1, "60");
        showText(kTxt2, "61");
        addFrameScript(kLateBox.frame, [this] { armStep(kLateBox, this, &Tutorial_02::boxClick); });
        addFrameScript(37, [this] {
            showText(kTxt2, "62");
            armCat();
        });
    }

private:
    void boxClick(rt::MouseEvent&) {
        disarmStep(kLateBox, this, &Tutorial_02::boxClick);
        gotoAndPlay(16);
    }
};
RT_REGISTER_CLASS_ART(Tutorial_02, rt::ArtContract<Tutorial_02>(
                                       {kTxt1, kTxt2, {kTxt2.path, 37}, kLateBox, {Tutorial_02::CAT_BTN, 37}}, 37));

// A box to tap twice before the cat.
class Tutorial_03 final : public TutorialScene {
public:
    Tutorial_03() : TutorialScene("Tutorial_03") {
        addFrameScript(1, [this] { armStep(kBox, this, &Tutorial_03::firstBoxClick); });
        addFrameScript(28, [this] { armStep(kBox, this, &Tutorial_03::secondBoxClick); });
        addFrameScript(50, [this] { armCat(); });
    }

private:
    void firstBoxClick(rt::MouseEvent&) {
        disarmStep(kBox, this, &Tutorial_03::firstBoxClick);
        gotoAndPlay(3);
    }
    void secondBoxClick(rt::MouseEvent&) {
        disarmStep(kBox, this, &Tutorial_03::secondBoxClick);
        gotoAndPlay(29);
    }
};
RT_REGISTER_CLASS_ART(Tutorial_03,
                      rt::ArtContract<Tutorial_03>({kBox, {kBox.path, 28}, {Tutorial_03::CAT_BTN, 50}}, 50));

// The hint walkthrough on a replica of the HUD, then a fan to tap twice with the cat behind.
class Tutorial_04 final : public TutorialScene {
public:
    Tutorial_04() : TutorialScene("Tutorial_04") {
        game()->hideHUD();
        addFrameScript(1, [this] {
            addEventListener(rt::Event::ENTER_FRAME, this, &Tutorial_04::onEnterFrame);
            copyTapCount();
            game()->hudNeededWhenGameResumed = false;
            showText(kTxt1, "220");
            armStep(kHintBtn, this, &Tutorial_04::hintClick);
            armStep(kPauseBtn, this, &Tutorial_04::pauseClick);
        });
        addFrameScript(kYesBtn.frame, [this] { armStep(kYesBtn, this, &Tutorial_04::yesClick); });
        addFrameScript(kOkBtn.frame, [this] {
            showText(kTxt4, "68");
            showText(kTxt5, "69");
            armStep(kOkBtn, this, &Tutorial_04::okClick);
        });
        addFrameScript(kFanBtn.frame, [this] {
            armStep(kFanBtn, this, &Tutorial_04::fanClick);
            game()->hudNeededWhenGameResumed = true;
            game()->showHUD();
        });
        addFrameScript(kFanBtn2.frame, [this] { armStep(kFanBtn2, this, &Tutorial_04::secondFanClick); });
        addFrameScript(kFan.frame, [this] {
            useTouchInput();
            stop();
            if (auto* fan = need(kFan)) fan->addEventListener(CAT_FOUND, this, &Tutorial_04::fanCatFound);
        });
    }

private:
    static GameSingleton* game() { return GameSingleton::getInstance(); }

    void onEnterFrame(rt::Event&) { copyTapCount(); }
    void copyTapCount() {
        if (auto* t = getChildByName(kTapCount))
            if (auto* field = dynamic_cast<rt::TextField*>(t)) field->setText(std::to_string(game()->clickCount));
    }
    void hintClick(rt::MouseEvent&) {
        disarmStep(kHintBtn, this, &Tutorial_04::hintClick);
        gotoAndStop(2);
    }
    void pauseClick(rt::MouseEvent&) { game()->handlePause(); }
    void yesClick(rt::MouseEvent&) {
        disarmStep(kYesBtn, this, &Tutorial_04::yesClick);
        nextFrame();
    }
    void okClick(rt::MouseEvent&) {
        disarmStep(kOkBtn, this, &Tutorial_04::okClick);
        nextFrame();
        removeEventListener(rt::Event::ENTER_FRAME, this, &Tutorial_04::onEnterFrame);
    }
    void fanClick(rt::MouseEvent&) {
        disarmStep(kFanBtn, this, &Tutorial_04::fanClick);
        gotoAndPlay(5);
    }
    void secondFanClick(rt::MouseEvent&) {
        disarmStep(kFanBtn2, this, &Tutorial_04::secondFanClick);
        gotoAndPlay(8);
    }
    void fanCatFound(rt::Event& e) {
        if (auto* fan = dynamic_cast<rt::EventDispatcher*>(e.currentTarget()))
            fan->removeEventListener(CAT_FOUND, this, &Tutorial_04::fanCatFound);
        dispatchEvent(std::string(CAT_FOUND));
    }
};
// The rest of the HUD's replica is drawn only.
RT_REGISTER_CLASS_ART(Tutorial_04, rt::ArtContract<Tutorial_04>({kTapCount,
                                                                 {"episode", 1},
                                                                 {"hintCount", 1},
                                                                 {"message_txt", 1},
                                                                 {"hint_bg", 1},
                                                                 {"hint_icon", 1},
                                                                 {"progress_icon", 1},
                                                                 {"tap_icon", 1},
                                                                 kHintBtn,
                                                                 kPauseBtn,
                                                                 {"buy_hint_btn", 1},
                                                                 kTxt1,
                                                                 kYesBtn,
                                                                 kTxt4,
                                                                 kTxt5,
                                                                 kOkBtn,
                                                                 kFanBtn,
                                                                 kFanBtn2,
                                                                 kFan},
                                                                10));
