#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace rt {

class Runtime;
class DisplayObject;
class Stage;

// The display tree as JSON: name, class, frame, totalFrames, visible, x, y, text, children.
nlohmann::json dumpTree(const DisplayObject& o);
// The same as dumpTree(o).dump(), written without building the JSON value.
std::string dumpText(const DisplayObject& o);

// The topmost visible object whose instance name ends the path "a/b/c" (names of
// ancestors in order, not necessarily direct parents); nullptr when there is none.
DisplayObject* findByNamePath(Stage& stage, const std::string& path);

// Runs the headless front end's script commands, one line at a time.
class ScriptRunner {
public:
    ScriptRunner(Runtime& rt, std::ostream& out) : rt_(rt), out_(out) {}
    // False with a message when the line is bad; a comment or blank line does nothing.
    bool run(const std::string& line, std::string& error);
    bool quit() const { return quit_; }
    static constexpr double DRAG_MS = 300;        // a drag's length when the line gives none
    static constexpr double DRAG_MAX_MS = 60000;  // the longest drag a line may ask for

    // The program's own step for `screen CLASS`: shows that screen class, or says why not.
    std::function<bool(const std::string& className, std::string& error)> showScreen;

    // Screenshots are the stage's size times this (default 1: 800 x 480).
    void setScreenshotScale(double s) { shotScale_ = s; }

private:
    // Press, one move per frame over ms of virtual time, release.
    void drag(double x1, double y1, double x2, double y2, std::int64_t ms);
    Runtime& rt_;
    std::ostream& out_;
    bool quit_ = false;
    double shotScale_ = 1;
};

}  // namespace rt
