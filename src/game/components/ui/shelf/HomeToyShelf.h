#pragma once
#include <string>

#include "runtime/Display.h"
#include "screens/HomeScreen.h"
#include "utils/debug/Debug.h"

struct ToyInfo;

// The home screen's toy shelf, gift boxes and missing-toy popup: the layouts by the toy
// list and the open episodes, and the taps on toys, boxes and the popup. The home screen
// makes it by class name and hands itself over (attach).
class HomeToyShelf : public rt::DisplayObject, public HomeShelfControl {
public:
    // This area's art of the shelf's toys and of the gift boxes; placed into the home
    // screen's holders where those lack them.
    static constexpr const char* TOYS_ART = "shop_ShelfToys";
    static constexpr const char* GIFTS_ART = "shop_GiftBoxes";

    HomeToyShelf();
    ~HomeToyShelf() override;

    void attach(HomeScreen& home) override;
    void detach() override;
    void giftOpenAnimationComplete(rt::DisplayObject* box) override;

    // Shelf layout and arming of the toys (run when built, after a toy's animation and
    // after a box has opened).
    void addToyEvents();
    void removeToyEvents();
    // Box layout: a box whose toy is "available" waits on frame 2, armed; others hide.
    void addGiftEvents();
    void removeGiftEvents();

    // Number of open episodes.
    static int openEpisodes();

private:
    void handleToyClick(rt::MouseEvent& e);
    void handleGiftClick(rt::MouseEvent& e);
    void handleToyAnimationComplete(rt::Event& e);
    void showLockText(const std::string& toyName);
    static void fillHolder(rt::MovieClip* holder, const char* artSymbol);
    static const ToyInfo* toyNamed(const std::string& instance);
    static const ToyInfo* toyOfBox(const std::string& giftBox);

    HomeScreen* home_ = nullptr;
    Debug debug_{"HomeToyShelf", true};
};
