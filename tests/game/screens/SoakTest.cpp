// A seeded random soak of the whole app: taps on what a player can see, back keys, trips to
// the background, jumps of the wall clock and restarts, over many simulated hours. After
// every step the game state must be consistent and every record valid JSON.
// CATGAME_SOAK_SEED replays a run; CATGAME_SOAK_STEPS changes its length.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "comms/GameSingleton.h"
#include "comms/LocallyStoredData.h"
#include "display/ContentLoader.h"
#include "game/support/GameFixture.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"
#include "screens/ClickText.h"
#include "screens/GamePause.h"
#include "screens/GenericPopup.h"
#include "shell/Main.h"

namespace {

using game_test::PERIOD;
using game_test::T0;
constexpr std::int64_t HOUR = 3'600'000;

// Takes only text that strtoull reads to its end: "1500" gives 1500, while "12x", an empty value
// or an unset variable gives the fallback.
std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    unsigned long long n = std::strtoull(v, &end, 10);
    return end && *end == '\0' ? n : fallback;
}

class SoakTest : public game_test::GameTest {
protected:
    void SetUp() override {}  // each run boots with its own seed

    rt::RuntimeOptions options() override {
        rt::RuntimeOptions o = GameTest::options();
        o.seed = bootSeed;
        o.ads = bootAds;
        return o;
    }
    void boot(std::int64_t wallMs, rt::SimulatedAds::Mode ads) {
        bootSeed = rng();
        bootAds = ads;
        GameTest::boot(wallMs);
        ASSERT_TRUE(runtime->start("Main"));
        runtime->advance(100);
    }

    // Everything a finger could hit now: visible objects that take taps, or named art.
    // Controls that move a player on towards play; picked more often so that play is reached.
    static bool forward(const std::string& name) {
        // The whole name must match, so "btn" does not also take in other names that end in it.
        for (const char* n : {"play_btn", "btn", "catBtn", "kittyBtn", "cancel_btn", "replay_btn", "playBtn", "ok_btn",
                              "accept", "yes_btn"})
            if (name == n) return true;
        return false;
    }
    // Walks the display tree from o and collects the centre of each object that can be tapped;
    // those whose names pass forward() also go to ahead when it is given. A centre may still lie
    // under another object, which is why the test asks hitTest what the tap will really meet.
    void targets(rt::DisplayObject* o, std::vector<rt::Point>& out, std::vector<rt::Point>* ahead = nullptr) {
        // An invisible object hides its whole branch, so its children are not visited either.
        if (!o->visible) return;
        auto* c = dynamic_cast<rt::DisplayObjectContainer*>(o);
        if (!c || !o->mouseEnabled) return;
        bool atomic = c->atomicTarget();
        // An atomic target counts even without a name; anything else needs both a name and a click
        // listener.
        if (atomic || (!o->name.empty() && o->hasEventListener(rt::Event::CLICK))) {
            rt::Rect b = o->getBounds(nullptr);
            // An object without area has no centre worth tapping.
            if (b.width > 0 && b.height > 0) {
                out.push_back({b.x + b.width / 2, b.y + b.height / 2});
                if (ahead && forward(o->name)) ahead->push_back(out.back());
            }
        }
        // An atomic target stands for its whole branch. Other containers are searched further even
        // when they were collected themselves, unless they keep the mouse from their children.
        if (atomic || !c->mouseChildren) return;
        for (auto& ch : c->children()) targets(ch.get(), out, ahead);
    }

    std::string describe() const {
        std::string d = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + "; last actions:";
        for (auto& a : trail) d += " [" + a + "]";
        return d;
    }
    void note(std::string action) {
        // Keeps the latest twelve actions: the thirteenth pushes out the first, so a failure
        // message shows what led up to it.
        if (trail.size() == 12) trail.erase(trail.begin());
        trail.push_back(std::move(action));
    }

    // Reads the records straight from disk, past the game's own store, so it sees what the next
    // start would have to load.
    void checkRecords() {
        for (auto& e : std::filesystem::directory_iterator(saveDir)) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            std::stringstream ss;
            ss << in.rdbuf();
            // With exceptions turned off, bad text gives a discarded value, so the failure can
            // name the file and the last actions.
            auto outer = nlohmann::json::parse(ss.str(), nullptr, false);
            ASSERT_FALSE(outer.is_discarded()) << e.path() << " " << describe();
            ASSERT_TRUE(outer.is_object()) << e.path() << " " << describe();
            if (outer.contains("key_value") && outer["key_value"].is_string()) {
                // The value under key_value is itself JSON kept as a string, so it needs a second
                // parse. A discarded result is no object, and the one assertion covers bad text as
                // well.
                auto inner = nlohmann::json::parse(outer["key_value"].get<std::string>(), nullptr, false);
                ASSERT_TRUE(inner.is_object()) << e.path() << " " << describe();
            }
        }
    }

    // The null checks are fatal because the lines after them follow those pointers. The others are
    // plain expectations, so one step can report several broken rules together.
    void checkState() {
        auto* gs = GameSingleton::instance;
        ASSERT_NE(gs, nullptr) << describe();
        int life = gs->life();
        // Without a positive maximum there is no range to hold the lives against.
        if (gs->maxLives > 0) {
            EXPECT_GE(life, -1) << describe();
            EXPECT_LE(life, gs->maxLives) << describe();
        }
        EXPECT_GE(gs->hintCount(), 0) << describe();
        EXPECT_GE(gs->clickCount, -2) << describe();
        std::int64_t alarm = OfflineTimerAlarm(gs);
        // Zero means no alarm, and one already past is fine. The run moves the wall clock only
        // forward, so a jump brings an alarm nearer and can't push it beyond this bound.
        EXPECT_TRUE(alarm == 0 || alarm <= rt::wallTimeMs() + PERIOD + 1000) << describe();

        auto* main = gs->main;
        ASSERT_NE(main, nullptr) << describe();
        if (main->contentLoader) {
            // A screen change must take the old screen out: two children here would mean screens
            // piling up.
            EXPECT_LE(main->contentLoader->contentHolder->numChildren(), 1) << describe();
            auto* screen = main->contentLoader->content();
            auto id = screen ? rt::classOfObject(screen) : nullptr;
            if (main->clicks && main->clicks->visible) {
                EXPECT_TRUE(id && id->name == "GameScreen")
                    << "the HUD shows on " << (id ? id->name : "no screen") << ": " << describe();
            }
        }
        if (main->gamePause) {
            // The flag and the display must agree both ways: paused exactly while the pause screen
            // is on the stage.
            EXPECT_EQ(main->gamePause->isPaused, main->gamePause->onStage()) << describe();
        }
        EXPECT_LE(GenericPopup::countShown(), 3) << describe();
    }
    // A missing or non-numeric record reads as 0, which checkState takes as no alarm.
    static std::int64_t OfflineTimerAlarm(GameSingleton* gs) {
        auto v = gs->lsd->read(LocallyStoredData::KEY_VALUE, "t_life");
        return v.is_number() ? v.get<std::int64_t>() : 0;
    }

    const std::string saveDir = save.path();
    std::uint64_t bootSeed = 1;
    rt::SimulatedAds::Mode bootAds = rt::SimulatedAds::Mode::AVAILABLE;
    std::uint64_t seed = 0;
    int step = 0;
    std::mt19937_64 rng;
    std::vector<std::string> trail;
};

}  // namespace

TEST_F(SoakTest, RandomPlayKeepsTheGameConsistent) {
    seed = envNumber("CATGAME_SOAK_SEED",
                     static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 100000);
    const int steps = static_cast<int>(envNumber("CATGAME_SOAK_STEPS", 1500));
    std::cout << "soak seed: " << seed << " (CATGAME_SOAK_SEED=" << seed << " replays it)\n";
    rng.seed(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint64_t>(n)); };
    const rt::SimulatedAds::Mode modes[] = {rt::SimulatedAds::Mode::AVAILABLE, rt::SimulatedAds::Mode::NONE,
                                            rt::SimulatedAds::Mode::FAIL};
    std::int64_t wall = T0;
    boot(wall, modes[0]);
    auto started = std::chrono::steady_clock::now();
    int restarts = 0;
    std::map<std::string, int> visited;
    for (step = 0; step < steps; ++step) {
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(45)) break;  // bounded in time
        int roll = pick(200);
        if (runtime->app().exitRequested() || roll < 1) {
            wall = rt::wallTimeMs() + pick(6) * HOUR + pick(60) * 60'000;
            shutdown();
            boot(wall, modes[pick(3)]);
            ++restarts;
            note("restart");
        } else if (roll < 5) {
            runtime->back();
            note("back");
        } else if (roll < 10) {
            runtime->deactivate();
            runtime->advance(pick(500));
            if (pick(2)) runtime->wallClock().set(rt::wallTimeMs() + pick(90) * 60'000);
            runtime->activate();
            note("background");
        } else if (roll < 14) {
            auto& ads = *runtime->platform().ads;
            ads.setMode(modes[pick(3)]);
            ads.setCloseWithoutReward(pick(4) == 0);
            ads.setRewardedPlacementOverride(pick(5) == 0 ? std::optional<std::string>("Tap") : std::nullopt);
            note("ads");
        } else if (roll < 160) {
            std::vector<rt::Point> points, ahead;
            targets(&runtime->stage(), points, &ahead);
            if (!ahead.empty() && pick(3) == 0) points = ahead;
            if (!points.empty()) {
                auto p = points[pick(static_cast<int>(points.size()))];
                auto* hit = runtime->stage().hitTest(p);
                note("tap " + (hit ? hit->name : std::string()) + " " + std::to_string(int(p.x)) + "," +
                     std::to_string(int(p.y)));
                runtime->tap(p.x, p.y);
            }
        } else {
            int x = pick(800), y = pick(480);
            note("tap at " + std::to_string(x) + "," + std::to_string(y));
            runtime->tap(x, y);
        }
        bool booting = false;
        if (auto* gs = GameSingleton::instance; gs && gs->main && gs->main->contentLoader) {
            auto id = rt::classOfObject(gs->main->contentLoader->content());
            booting = id && id->name == "VARNLoader";
        }
        runtime->advance(booting ? 1000 : 10 + pick(pick(10) == 0 ? 4000 : 400));
        if (runtime->app().exitRequested()) continue;
        checkState();
        checkRecords();
        if (auto* gs = GameSingleton::instance; gs && gs->main && gs->main->contentLoader) {
            auto* screen = gs->main->contentLoader->content();
            auto id = screen ? rt::classOfObject(screen) : nullptr;
            ++visited[id ? id->name : "-"];
        }
        if (HasFailure()) break;
    }
    std::cout << "soak: " << step << " steps, " << restarts << " restarts, " << (rt::wallTimeMs() - T0) / HOUR
              << " simulated hours; steps per screen:";
    for (auto& [name, n] : visited) std::cout << " " << name << " " << n;
    std::cout << "\n";
    EXPECT_GT(step, 100);
}
