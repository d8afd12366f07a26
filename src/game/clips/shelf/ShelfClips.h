#pragma once
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"

// The clips of the home screen's toy shelf and gift boxes.

// The shelf: its children are the toy clips; a toy at the end of its animation calls
// animationComplete, which dispatches "toy_animation_complete" on the shelf.
class ToysHolder_752 : public rt::MovieClip {
public:
    static constexpr const char* TOY_ANIMATION_COMPLETE = "toy_animation_complete";
    ToysHolder_752();
    void animationComplete();
};

// A toy of the shelf. Frames: 1 neither missing nor collected, 2 missing (a key animation
// leads on to 3), 3 missing after the key animation, 4 box just opened, 5 collected, 6 to
// the last its animation, whose last frame tells the shelf and returns to frame 5.
class HomeToyClip : public rt::MovieClip {
public:
    static constexpr int NEUTRAL = 1;
    static constexpr int MISSING = 2;
    static constexpr int MISSING_SHOWN = 3;
    static constexpr int OPENED = 4;
    static constexpr int COLLECTED = 5;
    static constexpr int ANIMATION = 6;

    HomeToyClip(const std::string& symbol, int lastFrame);
    int lastFrame() const { return lastFrame_; }

private:
    int lastFrame_;
};

#define HOME_TOY_CLIP(Name, N)               \
    class Name : public HomeToyClip {        \
    public:                                  \
        static constexpr int LAST_FRAME = N; \
        Name() : HomeToyClip(#Name, N) {}    \
    }

HOME_TOY_CLIP(Belt_887, 64);
HOME_TOY_CLIP(Bowl_862, 76);
HOME_TOY_CLIP(Dice_875, 113);
HOME_TOY_CLIP(Toy_crib_824, 136);
HOME_TOY_CLIP(Symbol13_811, 38);
HOME_TOY_CLIP(Symbol14_788, 41);
HOME_TOY_CLIP(Symbol15_768, 45);
HOME_TOY_CLIP(Symbol17_753, 80);
HOME_TOY_CLIP(Symbol18_799, 72);
HOME_TOY_CLIP(Symbol19copy_778, 58);
HOME_TOY_CLIP(Symbol8_829, 40);
HOME_TOY_CLIP(Symbol9_834, 69);
#undef HOME_TOY_CLIP

// A key animation on frame 2 of a toy: on its last frame it stops and steps the toy on.
class HomeKeyClip : public rt::MovieClip {
public:
    HomeKeyClip(const std::string& symbol, int lastFrame);
};

class Toy01HomeAnikey_836 : public HomeKeyClip {
public:
    static constexpr int LAST_FRAME = 13;
    Toy01HomeAnikey_836() : HomeKeyClip("Toy01HomeAnikey_836", LAST_FRAME) {}
};

class Toy02HomeAnikey_865 : public HomeKeyClip {
public:
    static constexpr int LAST_FRAME = 14;
    Toy02HomeAnikey_865() : HomeKeyClip("Toy02HomeAnikey_865", LAST_FRAME) {}
};

// A gift box: frames 1 and 2 stop (2: waiting), 3 to 54 open it, 55 reports the end of
// the opening to the home screen (its holder's parent) and stops.
class Box_collectAnim_Belt01_921 : public rt::MovieClip {
public:
    static constexpr int WAITING = 2;
    static constexpr int OPENED = 55;
    Box_collectAnim_Belt01_921();

private:
    void onOpened();
};

// The missing-toy popup: its frame 1 writes text 34 into title_txt.
class HomeScreenToyLockedPopup_926 : public rt::MovieClip {
public:
    HomeScreenToyLockedPopup_926();
    rt::TextField* title_txt = nullptr;
    rt::TextField* lock_text = nullptr;
    rt::SimpleButton* yes_btn = nullptr;

private:
    rt::ArtStandIns standIns_;
};

// A cat that shows one pose drawn at random from frames 2 to the last on its frame 1.
class CatDanceClips_2882 : public rt::MovieClip {
public:
    CatDanceClips_2882();
    int randomNumber = 1;
};
