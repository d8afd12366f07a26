#pragma once
#include <memory>
#include <string>

#include "runtime/ArtContract.h"
#include "runtime/Display.h"
#include "screens/RewardedVideo.h"
#include "utils/debug/Debug.h"

class HomeScreen;

// The toy shelf and gift boxes of the home screen are built apart from it and found by
// the registered class name "HomeToyShelf": a display object that also derives from this
// interface. Without it the shelf and boxes stay as drawn and take no taps.
class HomeShelfControl {
public:
    static constexpr const char* CLASS_NAME = "HomeToyShelf";
    virtual ~HomeShelfControl() = default;
    // Lays out the shelf and the boxes and arms their taps (addToyEvents, addGiftEvents).
    virtual void attach(HomeScreen& home) = 0;
    // Disarms every toy and gift box (removeToyEvents, removeGiftEvents).
    virtual void detach() = 0;
    // A gift box ended its opening animation.
    virtual void giftOpenAnimationComplete(rt::DisplayObject* box) {}
};

// The title screen: play (episode menu after 1 s), shop, settings, a rewarded video for
// hints (placement "HomeTV"), the social page, an idle cat, the toy shelf and gift boxes.
class HomeScreen : public rt::MovieClip {
public:
    static constexpr const char* TOY_ANIMATION_COMPLETE = "toy_animation_complete";

    HomeScreen();
    ~HomeScreen() override;

    rt::SimpleButton* play_btn = nullptr;
    rt::SimpleButton* store_btn = nullptr;
    rt::SimpleButton* settings_btn = nullptr;
    rt::SimpleButton* ad_btn = nullptr;
    rt::MovieClip* title = nullptr;
    rt::DisplayObject* play_ad_btn = nullptr;  // title's child: a video can be watched
    rt::MovieClip* cat_idle = nullptr;
    rt::MovieClip* cat_jump = nullptr;
    rt::SimpleButton* like = nullptr;
    rt::SimpleButton* invite_btn = nullptr;
    rt::MovieClip* toys = nullptr;
    rt::MovieClip* gifts = nullptr;
    rt::MovieClip* locked_toy_popup = nullptr;

    // The instance name of the toy whose gift box was opened last.
    std::string gift_name;

    // Called by a gift box clip at the end of its opening animation.
    void handleGiftOpenAnimationComplete(rt::DisplayObject* giftBox);
    HomeShelfControl* shelf() const { return shelfControl_; }

    // Social network work that no control leads to (invite_btn is never armed).
    static constexpr int LIKE_X = 10, LIKE_Y = 420;
    void onInviteClicked();
    void addLikeButton();

private:
    void init();
    void addUIButtonEvents();
    void removeAllListeners();
    void handlePlayClick(rt::MouseEvent& e);
    void handleStoreClick(rt::MouseEvent& e);
    void handleSettingsClick(rt::MouseEvent& e);
    void onTVClick(rt::MouseEvent& e);
    void handleLikeClick(rt::MouseEvent& e);
    void handleIdleCatClick(rt::MouseEvent& e);
    void handlePopupTap(rt::MouseEvent& e);
    void onTVReward(const RewardNotice& n);
    void onInvitePopupClosed(rt::Event& e);

    RewardedVideo video_;
    std::shared_ptr<rt::DisplayObject> shelfObject_;
    HomeShelfControl* shelfControl_ = nullptr;
    Debug debug_{"HomeScreen", true};
    rt::ArtStandIns standIns_;
};
