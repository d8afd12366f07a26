#pragma once
#include <memory>
#include <string>

#include "runtime/Display.h"
#include "utils/debug/Debug.h"

// Base of the episode tiles: frame 1 locked, frame 2 open with a play button; a tap on
// the play button reaches the holder as "MenuClick" on the tile.
class MenuItem : public rt::MovieClip {
public:
    static constexpr const char* MENU_CLICK = "MenuClick";
    static constexpr const char* CUSTOM_CLICK = "CustomClick";

    explicit MenuItem(const std::string& symbol);
    ~MenuItem() override;

    // Children of the art (per frame; looked up afresh).
    rt::MovieClip* btn() const;
    rt::MovieClip* gift_status() const;
    rt::TextField* level_locked_txt() const;
    rt::TextField* title_text() const;

    // Whether the play button is armed.
    bool playArmed() const;

protected:
    // Frame scripts; MenuItem_1 writes no locked text and reports directly.
    void lockedFrame(bool writeLockedText);
    void openFrame();
    virtual void handleMouseClick(rt::MouseEvent& e);
    Debug debug_{"MenuItem"};

private:
    void onCustomClick();
};

class MenuItem_1 : public MenuItem {
public:
    MenuItem_1();
    ~MenuItem_1() override;

protected:
    void handleMouseClick(rt::MouseEvent& e) override;

private:
    Debug epDebug_{"ep1_menu_item", true};
};

#define MENU_ITEM_CLASS(N)                 \
    class MenuItem_##N : public MenuItem { \
    public:                                \
        MenuItem_##N();                    \
    };
MENU_ITEM_CLASS(2)
MENU_ITEM_CLASS(3)
MENU_ITEM_CLASS(4)
MENU_ITEM_CLASS(5)
MENU_ITEM_CLASS(6)
MENU_ITEM_CLASS(7)
MENU_ITEM_CLASS(8)
MENU_ITEM_CLASS(9)
MENU_ITEM_CLASS(10)
MENU_ITEM_CLASS(11)
MENU_ITEM_CLASS(12)
MENU_ITEM_CLASS(13)
MENU_ITEM_CLASS(14)
MENU_ITEM_CLASS(15)
MENU_ITEM_CLASS(16)
#undef MENU_ITEM_CLASS
