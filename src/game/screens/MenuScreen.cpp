/*
 * Fills two arrays from the game state's episode list, hands them to the carousel on construction,
 * and answers the carousel's click by starting the episode of its current item or showing a popup.
 */
#include "screens/MenuScreen.h"

#include "comms/GameSingleton.h"
#include "components/ui/menu/HorizontalFullscreenMenu.h"
#include "levels/EpisodeInfo.h"
#include "localisation/Localise.h"
#include "runtime/Runtime.h"
#include "screens/GenericPopup.h"

MenuScreen::MenuScreen() : rt::MovieClip("MenuScreen"), menu(rt::make<HorizontalFullscreenMenu>()) {
    getMenuInput();
    menu->MENU_ITEMS_ARR = _episode_linkages;
    menu->MENU_LOCK_ARR = _episode_lock;
    menu->MENU_ITEM_REST_X = REST_X;
    menu->MENU_ITEM_REST_Y = REST_Y;
    menu->MENU_ITEM_ENTRY_X = ENTRY_X;
    menu->MENU_ITEM_ENTRY_Y = ENTRY_Y;
    menu->addEventListener(HorizontalFullscreenMenu::MENU_CLICK, this, &MenuScreen::onMenuClick);
    addChild(menu);
}

MenuScreen::~MenuScreen() = default;

// Both arrays keep the list's order, so one index names an episode's icon and its lock, where 1
// means locked; clearing first lets a repeated call rebuild them.
void MenuScreen::getMenuInput() {
    _episode_linkages.clear();
    _episode_lock.clear();
    for (const EpisodeInfo& ep : GameSingleton::getInstance()->getEpisodeData()) {
        _episode_linkages.push_back(ep.icon);
        _episode_lock.push_back(ep.locked ? 1 : 0);
    }
}

void MenuScreen::onMenuClick() {
    auto* gs = GameSingleton::getInstance();
    if (gs->life() >= 0) {
        // Dropped before the start so that a second click cannot start another episode; a negative
        // life() leaves it in place.
        menu->removeEventListener(HorizontalFullscreenMenu::MENU_CLICK, this, &MenuScreen::onMenuClick);
        auto keep = self();
        debug_.show("start episode " + std::to_string(menu->_currentItem));
        gs->startFromEpisode(menu->_currentItem);
    } else {
        GenericPopup::oneGenericPopUpPlease(Localise::getText("231"), Localise::getText("232"));
    }
}

RT_REGISTER_CLASS(MenuScreen);
