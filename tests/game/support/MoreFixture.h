#pragma once
// The whole shell on the virtual clock (the core's fixture), with helpers to play episodes
// to their end and to reach the screens of this area.
#include <functional>
#include <string>
#include <vector>

#include "game/support/CoreFixture.h"

class NewEpisodeComplete;
class EndScreen;

namespace more_test {

// Milliseconds of n frames at the runtime's frame rate.
constexpr std::int64_t framesMs(int n) { return static_cast<std::int64_t>(n) * 1000 / 24; }

class MoreTest : public core_test::CoreTest {
protected:
    // Starts the app to the home screen with test episodes of the given sizes.
    void startWith(const std::vector<int>& sizes, bool allHints = false, int taps = 20);
    // Starts the episode and finds the cat of each of its levels, up to the screen that follows.
    void playEpisode(int index);
    // What GameScreen's own host shows (a level, or the episode-complete or end screen).
    rt::DisplayObject* inner() const;
    template <class T> T* innerAs() const { return dynamic_cast<T*>(inner()); }
    std::string innerName() const;
    // Advances until the clip shows the frame (at most `limitMs`).
    void advanceToFrame(const rt::MovieClip* clip, int frame, std::int64_t limitMs = 20000);

    bool busyShown() const;
    std::vector<std::string> popupTexts() const;  // "title|text" of every alert box up
    bool storedLocked(int episode);               // the stored lock flag of an episode
    rt::SimulatedAds& ads() { return *runtime->platform().ads; }
    // Every visible text field under `root` whose text does not fit its box.
    static std::vector<std::string> unfitTexts(const rt::DisplayObject* root);
};

}  // namespace more_test
