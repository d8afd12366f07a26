#pragma once
// Drives the runtime of the test as a player would: the virtual clock, objects found by name
// path, taps that must reach what they aim at, press, move, release and drag, the back key;
// and reads back the store, the sounds played and the HTTP requests posted.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Http.h"
#include "runtime/Runtime.h"

namespace testsupport {

// The wall clock when every test starts: 14 Nov 2023 22:13:20 UTC, in ms since 1970.
constexpr std::int64_t START_MS = 1'700'000'000'000;

// Works on the runtime that is current (rt::Runtime::get()), so that a fixture may drop its
// runtime and start another one.
class Tester {
public:
    static rt::Runtime& runtimeNow() { return rt::Runtime::get(); }

    // ---- clock
    void advance(std::int64_t ms) { runtimeNow().advance(ms); }
    void frames(int n);  // exactly n display ticks

    // ---- finding
    // The topmost visible object whose names end the path "a/b/c" (as the headless tap-on finds it).
    rt::DisplayObject* find(const std::string& path) const;

    // ---- taps and the finger
    // Taps the object at the runtime's tap point (the middle of its bounds where a tap reaches
    // it there, as the headless tap-on aims). Fails the test, and gives false, when no tap can
    // reach it: it is hidden, off the stage, covered, or a video takes the taps. With `avoid`
    // (a part of it such as its cat), a tap point on that part gives way to the point of the
    // object nearest its middle that reaches it and not `avoid`.
    bool tapOn(const rt::DisplayObject* o, const rt::DisplayObject* avoid = nullptr);
    bool tapOn(const std::string& path) {
        auto* o = findOrFail(path);
        return o && tapOn(o);
    }
    // Whether tapOn would reach the object now.
    static bool canTap(const rt::DisplayObject* o);
    // Whether `hit` (what a hit test gave) is `obj` or lies inside it.
    static bool within(const rt::DisplayObject* hit, const rt::DisplayObject* obj);
    // A tap at a stage point, checked by nothing (for misses and taps on purpose off target).
    void tapAt(double x, double y) { runtimeNow().tap(x, y); }
    // A tap at the middle of the object's bounds that is not checked: for a tap the test
    // means to be swallowed (a video plays, the object is covered).
    void tapOnUnchecked(const rt::DisplayObject* o);
    void press(double x, double y) { runtimeNow().pointerDown(x, y); }
    void move(double x, double y) { runtimeNow().pointerMove(x, y); }
    void release(double x, double y) { runtimeNow().pointerUp(x, y); }
    // Press, a straight path of one move per frame over `ms`, release (the headless drag).
    void drag(double x1, double y1, double x2, double y2, std::int64_t ms = 300);
    void back() { runtimeNow().back(); }

    // ---- what came of it
    // The JSON value of `key` in a field of a stored record (null when there is none).
    static nlohmann::json stored(const std::string& record, const std::string& key,
                                 const std::string& field = "key_value");
    static std::vector<std::string> sounds() { return runtimeNow().sound().history(); }
    static const std::vector<rt::HttpRequest>& requests() { return runtimeNow().http().sent(); }
    static std::vector<std::string> requestUrls();

private:
    static std::optional<rt::Point> pointAwayFrom(const rt::DisplayObject& o, const rt::DisplayObject& avoid);
    rt::DisplayObject* findOrFail(const std::string& path) const;
};

}  // namespace testsupport
