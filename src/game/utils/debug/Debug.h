#pragma once
#include <memory>
#include <string>

#include "runtime/Display.h"
#include "runtime/Event.h"

// A tagged logger: when created enabled, show() prints "<tag>: <text>" and hands the
// line to the debug collector.
class Debug {
public:
    explicit Debug(std::string current_class_name, bool show_debug_messages = false);
    void show(const std::string& statement) const;
    bool enabled() const { return showDebugMessages_; }

    std::string source;

private:
    bool showDebugMessages_;
};

struct DebugSingletonError;

// Collects the lines of every enabled logger and announces each with "newDebug".
class DebugSingleton : public rt::EventDispatcher {
public:
    static constexpr const char* NEW_DEBUG = "newDebug";

    explicit DebugSingleton(const DebugSingletonError& token);
    static DebugSingleton* getInstance();
    static DebugSingleton* instance;

    void debugMessage(const std::string& arg);
    std::string _debugString;

    // Drops the collector (tests start from a fresh one).
    static void resetForTests();
};

// An on-screen list of the collected lines, with a red square that shows and hides it.
class DebugWindow : public rt::Sprite {
public:
    explicit DebugWindow(rt::Rect rect, bool activate = true);
    ~DebugWindow() override;

    rt::TextField* debugTextDisplay = nullptr;
    rt::Sprite* closebtn = nullptr;
    DebugSingleton* _dSingleton = nullptr;

private:
    void onNewDebug(rt::Event& e);
    void onToggle(rt::Event& e);
};
