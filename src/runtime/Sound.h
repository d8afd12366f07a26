#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rt {

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

// Music and one-shot effects by sound name; a silent recorder in tests and headless mode.
class SoundSystem {
public:
    virtual ~SoundSystem() = default;
    // loops: 0 plays once, -1 forever, n repeats n more times.
    virtual std::shared_ptr<SoundChannel> play(const std::string& sound, double startMs = 0, int loops = 0) = 0;
    virtual void stopAll() = 0;
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
    virtual bool has(const std::string& sound) const = 0;

    // What was played and stopped, in order ("play Meow1", "stop Music", "stopAll").
    const std::vector<std::string>& history() const { return history_; }
    void clearHistory() { history_.clear(); }

    static std::unique_ptr<SoundSystem> makeRecorder();
    static std::unique_ptr<SoundSystem> makeMixer();  // SDL_mixer; falls back to the recorder
    // The same, its device opened on another thread: sounds asked for meanwhile start once
    // it is open; when it cannot open, the failure is logged and sounds are only recorded.
    static std::unique_ptr<SoundSystem> makeMixerInBackground();
    // Waits until a mixer made in the background has opened or failed (for tests).
    static void waitForDevice(SoundSystem& s);

protected:
    std::vector<std::string> history_;
};

}  // namespace rt
