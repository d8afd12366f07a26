#pragma once
#include "runtime/Display.h"

// The figures that the grid scenes build in code, one of which holds the cat. Each is bound
// to its art symbol; frame 1 is the idle figure. The Boolean marks the cat's figure.

// A basket: frame 1 idle; "nothing" (frame 2) plays the empty animation to frame 28, which
// returns to frame 1; "kitty" (frame 29) shows the kitty and stops.
class Basket : public rt::MovieClip {
public:
    static constexpr const char* NOTHING = "nothing";
    static constexpr const char* KITTY = "kitty";
    static constexpr int LAST_EMPTY_FRAME = 28;

    explicit Basket(bool showHideKitty = false);

    bool showHideKitty;
    rt::DisplayObject* cat = nullptr;  // the kitty button, while the kitty shows
    bool catFound = false;
};

// A figure that breaks (frame 2) unless it is the real kitty (frame 3); every frame stops.
class CatBreaking : public rt::MovieClip {
public:
    explicit CatBreaking(bool breakKitty = false);

    bool breakKitty;
    bool playedAnim = false;
    rt::MovieClip* realKitty = nullptr;  // frame 3's clip
};

// As CatBreaking, drawn as a fengshui figure; frame 3 has no named child.
class Fengshui : public rt::MovieClip {
public:
    explicit Fengshui(bool breakKitty = false);

    bool breakKitty;
    bool playedAnim = false;
};

// A pyramid: frame 2 empty, frame 3 the pyramid opening on the cat. From frame 3 on, each
// "cat_found" of its clip `pyramid` is answered with "CAT_CLICKED" on the figure.
class Pyramid : public rt::MovieClip {
public:
    static constexpr const char* CAT_CLICKED = "CAT_CLICKED";

    explicit Pyramid(bool breakKitty = false);

    rt::MovieClip* pyramid = nullptr;
    bool breakKitty;
    bool playedAnim = false;

private:
    void catFounds(rt::Event& e);
};
