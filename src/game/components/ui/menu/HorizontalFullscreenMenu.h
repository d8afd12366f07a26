#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "runtime/Registry.h"
#include "screens/RewardedVideo.h"
#include "utils/debug/Debug.h"

class CustomButton;
class MenuItem;
class TimerText;

// The episode carousel: one tile at a time, slid in by the arrows; the lives with the
// countdown to the next one, a rewarded video for a life, home and store buttons.
class HorizontalFullscreenMenu : public rt::MovieClip {
public:
    static constexpr const char* MENU_CLICK = "MenuClick";
    static constexpr double SLIDE_SECONDS = 0.5;

    struct Entry {
        int itemCount = 0;  // index from 0
        rt::ClassId linkage = nullptr;
        int count = 1;  // index + 1
        bool lock = false;
    };

    HorizontalFullscreenMenu();
    ~HorizontalFullscreenMenu() override;

    // Children of the art.
    CustomButton* rightButton = nullptr;
    CustomButton* leftButton = nullptr;
    rt::SimpleButton* home_btn = nullptr;
    rt::MovieClip* store_btn = nullptr;
    rt::TextField* episodes_title = nullptr;
    rt::MovieClip* lifeDisplay = nullptr;
    rt::TextField* lifeText = nullptr;  // lifeDisplay's count
    TimerText* timerDisplay = nullptr;
    rt::MovieClip* ad_btn = nullptr;

    // Set by the menu screen before the carousel reaches the stage.
    std::vector<rt::ClassId> MENU_ITEMS_ARR;
    // Matched to MENU_ITEMS_ARR by index; exactly 1 locks, and another value or a missing one
    // leaves the entry open.
    std::vector<double> MENU_LOCK_ARR;
    // For this pair and the two below, 0, 0 means unset and is replaced by a computed default on
    // first use.
    std::int32_t MENU_ITEM_REST_X = 0, MENU_ITEM_REST_Y = 0;
    // Where a forward slide starts its new tile and a backward slide sends the old one.
    std::int32_t MENU_ITEM_ENTRY_X = 0, MENU_ITEM_ENTRY_Y = 0;
    // Where a forward slide sends the old tile and a backward slide starts its new one.
    std::int32_t MENU_ITEM_EXIT_X = 0, MENU_ITEM_EXIT_Y = 0;

    // Changes when a slide starts, not when it ends.
    int _currentItem = 0;
    // Not owned: points to the current slot's sprite, which belongs to holders_.
    rt::Sprite* holderRef = nullptr;

    const Entry* currentItem() const;
    const std::vector<Entry>& items() const { return _itemsArray; }
    void redrawMenu();

    // Inspection.
    rt::Sprite* holder(int slot) const { return slot >= 0 && slot < 3 ? holders_[slot].get() : nullptr; }
    MenuItem* tileIn(int slot) const;
    int currentHolderSlot() const { return _currentHolder; }
    bool adButtonArmed() const { return adArmed_; }

private:
    void init();
    void buildEntries();
    int getLastUnlockedLvl() const;
    void firstLoad();
    void setupTile(int index, int slot);
    void nextSlide();
    void prevSlide();
    void slide(int dir);
    void enableDisableButtons();
    void listenArrows(bool on);
    void onTileClick(rt::Event& e);
    void setLifeData();
    void showLives();
    void armAd(bool on);
    void fullTextCheck();
    void onAdTap(rt::MouseEvent& e);
    void onLifeReward(const RewardNotice& n);
    void onHome(rt::MouseEvent& e);
    void onStore(rt::MouseEvent& e);
    void onActivate();
    void onTimerComplete();
    void ensureDefaults(double arrivingHeight);

    std::vector<Entry> _itemsArray;
    // Owns the sprites; one that has slid out stays here, off the display, until its slot is
    // reused or redrawMenu clears it.
    std::shared_ptr<rt::Sprite> holders_[3];
    int _currentHolder = 0;
    int _prevHolder = 0;
    // Runs 1, 2, 0, 1 and so on, one step ahead of the current slot.
    int _nextAvailableHolder = 1;
    bool inited_ = false;
    bool adArmed_ = false;
    bool slideDefaultsSet_ = false;
    RewardedVideo video_;
    Debug debug_{"HFSMenu", true};
    rt::ArtStandIns standIns_;
};
