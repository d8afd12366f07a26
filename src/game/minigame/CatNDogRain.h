#pragma once
#include <memory>
#include <vector>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "runtime/Tween.h"
#include "utils/debug/Debug.h"

// The bonus minigame: cat and dog faces fall through the play area; tapped cats win taps,
// tapped dogs cost taps. The result panel adds the taps won to the taps left from the
// episode; a total above 0 continues into the next episode, otherwise the player replays.
class CatNDogRain : public rt::MovieClip {
public:
    static constexpr double FACE_SIZE = 60;  // the faces' width, and how far above the area they start
    static constexpr const char* CAT_MULTIPLIER = "minigame_cat_multiplier";
    static constexpr const char* DOG_MULTIPLIER = "minigame_dog_multiplier";

    CatNDogRain();
    ~CatNDogRain() override;

    // Editor children.
    rt::MovieClip* result_screen = nullptr;
    rt::DisplayObject* gameBG = nullptr;
    rt::DisplayObject* pauseBtn = nullptr;
    rt::MovieClip* pauseScreen = nullptr;
    rt::MovieClip* gameInstructions = nullptr;
    rt::TextField* catCount = nullptr;
    rt::TextField* dogCount = nullptr;
    rt::DisplayObjectContainer* rainHolder = nullptr;
    rt::DisplayObject* rainMask = nullptr;
    rt::ArtStandIns standIns_;

    // State of the rain.
    int maxDrops = 60;
    int dropCount = 0;
    int remaining_cats = 0;
    int remaining_dogs = 0;
    double duration = 0;
    double interval = 0;
    std::vector<std::shared_ptr<rt::MovieClip>> catDogArray;
    std::vector<std::shared_ptr<rt::MovieClip>> ranArray;
    std::unique_ptr<rt::TweenTimeline> timeLineLite;
    bool miniPause = false;
    double taps_won = 0;

    // A child of the result panel, the pause panel or the instruction panel.
    rt::DisplayObject* resultPart(const char* name) const;
    rt::DisplayObject* startBtn() const;
    rt::DisplayObject* resumeBtn() const;

private:
    void init();
    void readSettings();
    void prepareStage();
    void buildFaces();
    void handleStart();
    void rain();
    void tapFace(rt::MovieClip* face, rt::TextField* count);
    void faceEnded(rt::MovieClip* face);
    void showResult();
    void handleContinue();
    void handleReplay();
    void handlePause();
    void handleResume();
    void onStopMiniGame();
    void removeListeners();

    Debug debug_{"CatNDogRain", true};
};
