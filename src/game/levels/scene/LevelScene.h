#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "runtime/Registry.h"
#include "runtime/Scheduler.h"
#include "utils/debug/Debug.h"

// The shared base of every level scene.
//
// - Made with no arguments by the level host; the derived class passes its symbol name
//   (the level id), so the art's first-frame children exist in the derived constructor.
// - The constructor listens for the scene being added to the stage; the first notice
//   removes that listener and runs init(), the set-up.
// - The find, standard order: disarm, clearAfter(CLEAR_DELAY_MS), meow(), then
//   catFound(mouseX, mouseY) of the game state. standardFind() runs exactly that;
//   the steps are public to derived classes so that a family can run them in another
//   order (clear at once, calls first, no clearing...).
// - A scene reports its find once: beginFind() answers false on a second attempt.
// - Timers started through after() end with the scene.
class LevelScene : public rt::MovieClip {
public:
    static constexpr int CLEAR_DELAY_MS = 1600;
    static constexpr const char* TOY_CLIP = "toy_click";
    static constexpr const char* TOY_FOUND = "toy_found";

    explicit LevelScene(const std::string& symbol);
    ~LevelScene() override;

    // Whether the find has run (beginFind() succeeded).
    bool catWasFound() const { return found_; }
    // Whether init() has run.
    bool initialised() const { return initialised_; }

protected:
    // The set-up, once, when the scene is first added to the stage.
    virtual void init() {}

    // The toy relay: listens on "toy_click" for "toy_found" for the scene's life; every
    // report calls toyFound() of the game state. logLine goes to the scene's debug output.
    void armToyRelay(const std::string& logLine = "toy found");
    virtual void foundToy(rt::Event& e);

    // The find in its standard order: beginFind(), disarm(), clearAfter(1600), changeLevel().
    void standardFind(const std::function<void()>& disarm);

    // Steps of the find.
    bool beginFind();                                   // false when the find already ran
    void changeLevel();                                 // meow(), then reportCatFound()
    void meow();                                        // meow() of the game state
    void reportCatFound();                              // catFound(mouseX, mouseY) of the game state
    void clearAfter(std::int64_t ms = CLEAR_DELAY_MS);  // clearNow() later, owned by the scene
    void clearNow();                                    // removes every child, then onCleared()
    virtual void onCleared() {}                         // drop the fields that refer to children

    // A one-shot timer that dies with the scene.
    rt::TimerId after(std::int64_t ms, std::function<void()> fn);

    // Switches the runtime's input to touch points (a global mode).
    static void useTouchInput();

    // A named child (or path "a/b") of the current frame; logs faulty art and returns
    // nullptr when it is missing or of another type.
    template <class T = rt::DisplayObject> T* need(const std::string& path) const {
        return rt::lookupChild<T>(*this, path);
    }

    // The scene's debug output; tagged with the class's name, switched off unless enabled.
    Debug& debug() { return debug_; }
    void enableDebug(const std::string& tag);

private:
    void onAddedToStage(rt::Event& e);

    bool initialised_ = false;
    bool found_ = false;
    Debug debug_;
    std::string toyLogLine_;
};
