#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/Art.h"
#include "runtime/Display.h"
#include "runtime/Event.h"
#include "runtime/Http.h"
#include "runtime/Loader.h"
#include "runtime/Log.h"
#include "runtime/Platform.h"
#include "runtime/Registry.h"
#include "runtime/Scheduler.h"
#include "runtime/Settings.h"
#include "runtime/Sound.h"
#include "runtime/Storage.h"
#include "runtime/Tween.h"

namespace rt {

// The application object: activate, deactivate, key presses and exit.
class Application : public EventDispatcher {
public:
    void exit(int code = 0);
    bool exitRequested() const { return exitRequested_; }
    int exitCode() const { return exitCode_; }
    bool active() const { return active_; }

private:
    friend class Runtime;
    bool exitRequested_ = false;
    int exitCode_ = 0;
    bool active_ = true;
};

// Wall clock in ms since 1970: real time, or a settable one that moves with the virtual clock.
class WallClock {
public:
    std::int64_t now() const;
    void set(std::int64_t ms);  // from now on: ms + virtual time elapsed since the call
    void useRealTime() { fixed_ = false; }
    bool virtualTime() const { return fixed_; }

private:
    friend class Runtime;
    bool fixed_ = false;
    std::int64_t base_ = 0;
    std::int64_t virtualAtSet_ = 0;
};

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) {
        gen_.seed(s);
        scripted_.clear();
    }
    double next();  // uniform in [0, 1)
    // Tests can script the next draws.
    void script(std::vector<double> draws) {
        scripted_ = std::move(draws);
        pos_ = 0;
    }

private:
    std::mt19937_64 gen_;
    std::vector<double> scripted_;
    size_t pos_ = 0;
};

// The objects that listen for "enterFrame", in the order they first took such a listener
// (an object keeps its place while it lives, whatever it removes and adds again).
class EnterFrameListeners {
public:
    void add(DisplayObject* obj);
    // Sends "enterFrame" to those on the stage; ones that subscribe meanwhile wait for the next.
    void broadcast();

private:
    struct Entry {
        DisplayObject* obj;
        OwnerWatch watch;
    };
    std::vector<Entry> entries_;
};

struct RuntimeOptions {
    std::string dataDir;  // default: the installed data
    std::string saveDir;  // default: a fresh temporary folder for tests
    std::uint64_t seed = 1;
    std::string lang = "en";
    SimulatedAds::Mode ads = SimulatedAds::Mode::AVAILABLE;
    std::int64_t clockStart = -1;  // -1: real wall clock
    bool realSound = false;
    bool loadArt = true;
    bool echoLog = false;
};

// One running app: clock, stage, art, services and extensions. Exactly one exists at a time.
class Runtime {
public:
    explicit Runtime(RuntimeOptions opts = {});
    ~Runtime();
    static Runtime& get();
    static bool exists();

    Scheduler& scheduler() { return scheduler_; }
    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    ArtLibrary& art() { return art_; }
    Settings& settings() { return settings_; }
    Storage& storage() { return *storage_; }
    Loader& loader() { return *loader_; }
    Http& http() { return *http_; }
    SoundSystem& sound() { return *sound_; }
    Platform& platform() { return platform_; }
    Application& app() { return *app_; }
    WallClock& wallClock() { return wall_; }
    Random& random() { return random_; }
    TweenEngine& tweens() { return tweens_; }
    EnterFrameListeners& enterFrameListeners() { return enterFrame_; }
    const RuntimeOptions& options() const { return opts_; }
    const std::vector<std::string>& artProblems() const { return artProblems_; }

    // Starts the app: makes the root class and puts it on the stage.
    bool start(const std::string& rootClass);
    DisplayObject* root() const;

    // Input and lifecycle, as the front ends deliver them. While a video plays it takes
    // every tap, pointer move and key, as a device's video does: none reaches the stage.
    void advance(std::int64_t ms) { scheduler_.advance(ms); }
    void tap(double x, double y);
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    bool videoPlaying() const { return platform_.ads && platform_.ads->playing(); }
    void back();  // the back key; its default action exits unless cancelled
    void key(unsigned keyCode);
    void deactivate();
    void activate();

    // Runs when this runtime shuts down, before the stage goes (the game drops its singletons there).
    void atShutdown(std::function<void()> fn) { shutdown_.push_back(std::move(fn)); }

    // Keeps a removed object alive until the current turn has ended.
    void defer(std::shared_ptr<Object> obj);
    void drainDeferred();
    // One frame; the scheduler runs it FRAME_RATE times a second, after the timers due then.
    void tick();

private:
    void setActive(bool active);
    void advanceClips(std::uint64_t tickNo);
    RuntimeOptions opts_;
    Scheduler scheduler_;
    Settings settings_;
    ArtLibrary art_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Loader> loader_;
    std::unique_ptr<Http> http_;
    std::unique_ptr<SoundSystem> sound_;
    Platform platform_;
    std::shared_ptr<Application> app_;
    std::shared_ptr<Stage> stage_;
    WallClock wall_;
    Random random_;
    TweenEngine tweens_;
    EnterFrameListeners enterFrame_;
    std::vector<std::shared_ptr<Object>> deferred_;
    std::vector<std::function<void()>> shutdown_;
    std::vector<std::string> artProblems_;
    bool ownsSaveDir_ = false;
    std::int64_t lastTickAt_ = 0;
};

// Shorthands for the game code.
inline Scheduler& scheduler() { return Runtime::get().scheduler(); }
inline TimerId setTimeout(std::function<void()> fn, std::int64_t ms, const Object* owner = nullptr) {
    return scheduler().setTimeout(std::move(fn), ms, owner);
}
inline void clearTimeout(TimerId id) { scheduler().clearTimeout(id); }
inline std::int64_t getTimer() { return scheduler().now(); }
inline std::int64_t wallTimeMs() { return Runtime::get().wallClock().now(); }
inline Stage& stage() { return Runtime::get().stage(); }
inline std::string setting(const std::string& name) { return Runtime::get().settings().get(name); }

}  // namespace rt
