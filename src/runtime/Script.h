#pragma once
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

private:
    Runtime& rt_;
    std::ostream& out_;
    bool quit_ = false;
};

}  // namespace rt
