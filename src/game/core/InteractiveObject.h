#pragma once
#include <functional>
#include <string>

#include "runtime/Display.h"
#include "runtime/Registry.h"
#include "utils/debug/Debug.h"

// A tappable object of a location scene. Three frames, each with a child clip "iObj":
//   1 idle, 2 the empty animation (reports "animComplete"), 3 the cat shown (holds the
//   button "catBtn", may report "reset").
// The hiding object of a scene gets showCat and catFoundCallBack; everything else is the
// object's own business until the scene disarms it with removeListeners().
class InteractiveObject : public rt::MovieClip {
public:
    static constexpr int FRAME_IDLE = 1;
    static constexpr int FRAME_EMPTY = 2;
    static constexpr int FRAME_CAT = 3;

    InteractiveObject();                                    // the symbol "InteractiveObject"
    explicit InteractiveObject(const std::string& symbol);  // a symbol built on this class
    ~InteractiveObject() override;

    // The "iObj" child of the frame shown now (a fresh instance after each frame change).
    rt::MovieClip* iObj() const;

    bool showCat = false;
    std::function<void()> catFoundCallBack;

    // Disarms the object: its own tap, and the listeners of the frame shown now.
    void removeListeners();

    // Whether the object still answers taps.
    bool armed() const;

private:
    void addEventListeners();
    void handleInteractiveObject(rt::MouseEvent& e);
    void handleCat(rt::Event& e);
    void handleReset(rt::Event& e);
    void handleCatBtn(rt::MouseEvent& e);
    void handleAnimComplete(rt::Event& e);

    Debug _debug;
};

// What every symbol built on InteractiveObject must give.
rt::ArtNeeds interactiveObjectNeeds();
