#pragma once
#include <memory>
#include <vector>

#include "runtime/Display.h"
#include "runtime/Registry.h"
#include "utils/debug/Debug.h"

class HorizontalFullscreenMenu;

// The episode menu screen: the carousel of episode tiles; a tile's play button starts its
// episode while a life is left.
class MenuScreen : public rt::MovieClip {
public:
    static constexpr int REST_X = 327, REST_Y = 222, ENTRY_X = 1127, ENTRY_Y = 222;

    MenuScreen();
    ~MenuScreen() override;

    std::shared_ptr<HorizontalFullscreenMenu> menu;
    std::vector<rt::ClassId> _episode_linkages;
    std::vector<double> _episode_lock;

    void getMenuInput();

private:
    void onMenuClick();
    Debug debug_{"MenuScreen", true};
};
