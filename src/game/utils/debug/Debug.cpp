/*
 * Carries debug lines from loggers to on-screen windows through one shared collector. An enabled
 * Debug logs a tagged line and passes it to DebugSingleton, which stores it and dispatches
 * NEW_DEBUG. Each active DebugWindow listens for that event and appends the stored line to its
 * text field.
 */
#include "utils/debug/Debug.h"

#include <memory>

#include "runtime/Log.h"

// The header only declares this type, so code elsewhere cannot build the token that the
// DebugSingleton constructor asks for.
struct DebugSingletonError {};

namespace {
// Owns the collector, while DebugSingleton::instance is a plain pointer to the same object. The
// two must be set and cleared together.
std::unique_ptr<DebugSingleton>& collector() {
    static std::unique_ptr<DebugSingleton> c;
    return c;
}
}  // namespace

Debug::Debug(std::string current_class_name, bool show_debug_messages)
    : source(std::move(current_class_name)), showDebugMessages_(show_debug_messages) {}

void Debug::show(const std::string& statement) const {
    // A disabled logger returns before getInstance, so it never creates the collector.
    if (!showDebugMessages_) return;
    std::string line = source + ": " + statement;
    rt::log(line);
    DebugSingleton::getInstance()->debugMessage(line);
}

DebugSingleton* DebugSingleton::instance = nullptr;

DebugSingleton::DebugSingleton(const DebugSingletonError&) {}

DebugSingleton* DebugSingleton::getInstance() {
    if (!instance) {
        collector() = std::make_unique<DebugSingleton>(DebugSingletonError{});
        instance = collector().get();
    }
    return instance;
}

void DebugSingleton::debugMessage(const std::string& arg) {
    // The line is stored before the event goes out because listeners read _debugString. It holds
    // only the latest line, not a history.
    _debugString = arg;
    dispatchEvent(NEW_DEBUG);
}

void DebugSingleton::resetForTests() {
    instance = nullptr;
    collector().reset();
}

DebugWindow::DebugWindow(rt::Rect rect, bool activate) {
    // An inactive window has no children and null pointers, which the handlers and the destructor
    // check for.
    if (!activate) return;
    _dSingleton = DebugSingleton::getInstance();
    _dSingleton->addEventListener(DebugSingleton::NEW_DEBUG, this, &DebugWindow::onNewDebug);

    auto text = rt::make<rt::TextField>();
    text->x = rect.x;
    text->y = rect.y;
    text->boxWidth = rect.width;
    text->boxHeight = rect.height;
    text->multiline = true;
    text->wordWrap = true;
    text->fontSize = 12;
    debugTextDisplay = text.get();

    auto back = rt::make<rt::Shape>();
    back->graphics().lineStyle(1, 0x000000);
    back->graphics().beginFill(0xFFFFFF);
    back->graphics().drawRect(rect.x, rect.y, rect.width, rect.height);
    back->graphics().endFill();
    back->name = "debugBackground";
    // The background is added first so that the text draws over it.
    addChild(back);
    addChild(text);
    text->name = "debugText";

    auto button = rt::make<rt::Sprite>();
    button->graphics().beginFill(0xFF0000);
    button->graphics().drawRect(0, 0, 40, 40);
    button->graphics().endFill();
    button->x = rect.x - 40;
    button->y = rect.y;
    button->name = "closebtn";
    closebtn = add(button);
    closebtn->addEventListener(rt::Event::CLICK, this, &DebugWindow::onToggle);
}

DebugWindow::~DebugWindow() {
    // The collector may have been reset since this window subscribed, so the kept pointer is
    // compared with the current instance before it is used.
    if (_dSingleton && DebugSingleton::instance == _dSingleton)
        _dSingleton->removeEventListener(DebugSingleton::NEW_DEBUG, this, &DebugWindow::onNewDebug);
}

void DebugWindow::onNewDebug(rt::Event&) {
    if (!debugTextDisplay || !_dSingleton) return;
    debugTextDisplay->appendText(_dSingleton->_debugString + "\n");
}

void DebugWindow::onToggle(rt::Event&) {
    if (!debugTextDisplay) return;
    debugTextDisplay->visible = !debugTextDisplay->visible;
    if (auto* bg = getChildByName("debugBackground")) bg->visible = debugTextDisplay->visible;
}
