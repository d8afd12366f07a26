#include <gtest/gtest.h>

#include "runtime/Render.h"
#include "runtime/Runtime.h"
#include "runtime/VideoCover.h"
#include "support/RuntimeFixture.h"

namespace {

class PlatformTest : public testsupport::RuntimeTest {
protected:
    rt::SimulatedAds& ads() { return *rt().platform().ads; }

    // Every ad notice, in order, with its data.
    void watchAds() {
        using A = rt::RewardedVideoAds;
        for (const char* type :
             {A::OPENED, A::CLOSED, A::AVAILABILITY_CHANGED, A::STARTED, A::ENDED, A::REWARDED, A::SHOW_FAILED}) {
            ads().addEventListener(type, &watcher, type, [this](rt::Event& e) {
                std::string line = e.type();
                if (auto* r = e.as<rt::RewardEvent>()) line += " " + r->placementName + " " + r->rewardAmount;
                else if (auto* d = e.as<rt::DataEvent>()) line += " " + d->data;
                seen.push_back(line);
            });
        }
    }
    std::vector<std::string> take() { return std::exchange(seen, {}); }

    rt::EventDispatcher watcher;
    std::vector<std::string> seen;
};

TEST_F(PlatformTest, ARewardedVideoPlaysItsNoticesInOrder) {
    watchAds();
    ads().setVideoLengthMs(3000);
    ads().init("0123abcd");
    EXPECT_TRUE(take().empty());
    rt().advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"rewardedVideoAvailabilityChanged true"});

    ads().showRewardedVideo("Tap");
    EXPECT_TRUE(take().empty());  // never inside the call
    rt().advance(0);
    EXPECT_EQ(take(), (std::vector<std::string>{"rewardedVideoAdOpened", "rewardedVideoAdStarted"}));
    // The video started on the turn above, so 2999 of its 3000 ms must pass in silence and the
    // next one must end it. Ended, rewarded and closed then arrive within that single step, in
    // this order.
    rt().advance(2999);
    EXPECT_TRUE(take().empty());
    rt().advance(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"rewardedVideoAdEnded", "rewardedVideoAdRewarded Tap 1",
                                                "rewardedVideoAdClosed"}));
    EXPECT_EQ(ads().shown(), std::vector<std::string>{"Tap"});
}

// Like a device's video, the simulated one covers the app: every tap, move and key goes to it.
TEST_F(PlatformTest, APlayingVideoTakesEveryTapAndKeyAndCoversTheScreen) {
    // The button fills the whole 800 x 480 stage, so a tap that got past the video would be
    // counted wherever it landed.
    auto button = rt::make<rt::SimpleButton>();
    button->graphics().beginFill(0x3366CC);
    button->graphics().drawRect(0, 0, 800, 480);
    rt().stage().addChild(button);
    int clicks = 0, downs = 0, keys = 0;
    button->addEventListener(rt::Event::CLICK, nullptr, this, [&](rt::Event&) { ++clicks; });
    button->addEventListener(rt::Event::MOUSE_DOWN, nullptr, this, [&](rt::Event&) { ++downs; });
    rt().app().addEventListener(rt::Event::KEY_DOWN, nullptr, this, [&](rt::Event&) { ++keys; });
    // Draws the screen as the user would see it, with the video's cover, and samples one pixel
    // near the corner. Comparing samples shows the cover appear and go.
    auto shot = [&] {
        rt::BitmapData img(rt::Stage::WIDTH, rt::Stage::HEIGHT);
        rt::drawScreen(rt(), img);
        return img.pixel(20, 20);
    };
    const rt::Color plain = shot();

    ads().setVideoLengthMs(3000);
    ads().init("k");
    ads().showRewardedVideo("Tap");
    // The video counts as playing as soon as the show call returns, with no turn in between. Input
    // is therefore blocked before the opened notice has been delivered.
    EXPECT_TRUE(ads().playing());
    EXPECT_NE(shot(), plain) << "the cover shows";
    rt().tap(400, 240);
    rt().pointerDown(100, 100);
    rt().pointerMove(120, 100);
    rt().pointerUp(120, 100);
    // The back key would ask the app to exit if nobody cancelled it, so the exitRequested check
    // below shows that the video swallowed it too.
    rt().back();
    rt().advance(2999);
    rt().tap(400, 240);
    EXPECT_EQ(clicks + downs + keys, 0);
    EXPECT_FALSE(rt().app().exitRequested());
    EXPECT_TRUE(rt::Log::get().contains("ads: a video plays for 'Tap'"));

    rt().advance(1);  // closed
    EXPECT_FALSE(ads().playing());
    EXPECT_EQ(shot(), plain);
    rt().tap(400, 240);
    EXPECT_EQ(clicks, 1);
    ads().setMode(rt::SimulatedAds::Mode::FAIL);
    ads().showRewardedVideo("Tap");  // a failed show plays nothing
    EXPECT_FALSE(ads().playing());
    rt().tap(400, 240);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PlatformTest, AVideoThatCannotPlayOnlyReportsShowFailed) {
    struct Case {
        const char* name;
        rt::SimulatedAds::Mode mode;
        bool capped;
        const char* placement;
    };
    // Each row gives a different reason for not playing: nothing to show, a platform that fails, a
    // capped placement and a name that was not set up.
    const Case cases[] = {
        {"no video", rt::SimulatedAds::Mode::NONE, false, "Life"},
        {"failing platform", rt::SimulatedAds::Mode::FAIL, false, "Life"},
        {"capped placement", rt::SimulatedAds::Mode::AVAILABLE, true, "Life"},
        {"unknown placement", rt::SimulatedAds::Mode::AVAILABLE, false, "Nowhere"},
    };
    watchAds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ads().setMode(c.mode);
        // Replaces "Life" on each round, so the cap from the third row is lifted again before the
        // fourth.
        ads().setPlacement({"Life", "Reward", "1", c.capped});
        EXPECT_EQ(ads().isPlacementCapped("Life"), c.capped);
        // A change of mode can queue an availability notice. It is delivered and dropped here, so
        // that the count of one below covers the show call alone.
        rt().advance(0);
        take();
        ads().showRewardedVideo(c.placement);
        EXPECT_TRUE(take().empty());
        rt().advance(10000);
        auto got = take();
        ASSERT_EQ(got.size(), 1u);
        // rfind with position 0 tests for a prefix. The space at its end also demands that the
        // notice carries data after its type.
        EXPECT_EQ(got[0].rfind("rewardedVideoAdShowFailed ", 0), 0u) << got[0];
    }
}

TEST_F(PlatformTest, ScriptedRewardsAndAvailabilityChanges) {
    watchAds();
    ads().init("k");
    rt().advance(0);
    take();
    ads().setMode(rt::SimulatedAds::Mode::FAIL);  // still offered: nothing to announce
    ads().setMode(rt::SimulatedAds::Mode::NONE);
    rt().advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"rewardedVideoAvailabilityChanged false"});
    EXPECT_FALSE(ads().isRewardedVideoAvailable());
    ads().setMode(rt::SimulatedAds::Mode::AVAILABLE);
    rt().advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"rewardedVideoAvailabilityChanged true"});

    ads().setPlacement({"Life", "Reward", "3"});
    EXPECT_EQ(ads().getPlacementInfo("Life")->rewardAmount, "3");
    EXPECT_EQ(ads().getPlacementInfo("Hint")->rewardAmount, "1");
    EXPECT_FALSE(ads().getPlacementInfo("Nowhere"));
    // The override changes only the placement named in the reward. The amount still comes from
    // "Life", the placement shown, which gives "Tap 3".
    ads().setRewardedPlacementOverride("Tap");
    ads().showRewardedVideo("Life");
    rt().advance(5000);
    // Index 3 is the reward: opened, started and ended come before it.
    EXPECT_EQ(take()[3], "rewardedVideoAdRewarded Tap 3");

    // Clearing the override returns to the normal name, and closing without reward then drops just
    // the rewarded notice, leaving four of the usual five.
    ads().setRewardedPlacementOverride(std::nullopt);
    ads().setCloseWithoutReward(true);
    ads().showRewardedVideo("Life");
    rt().advance(5000);
    EXPECT_EQ(take(), (std::vector<std::string>{"rewardedVideoAdOpened", "rewardedVideoAdStarted",
                                                "rewardedVideoAdEnded", "rewardedVideoAdClosed"}));
}

TEST_F(PlatformTest, ListenersHearNoticesInSubscriptionOrder) {
    std::vector<std::string> order;
    rt::EventDispatcher first, second;
    ads().addEventListener(rt::RewardedVideoAds::REWARDED, &second, &order,
                           [&](rt::Event&) { order.push_back("shell"); });
    ads().addEventListener(rt::RewardedVideoAds::REWARDED, &first, &order,
                           [&](rt::Event&) { order.push_back("screen"); });
    ads().showRewardedVideo("HomeTV");
    rt().advance(5000);
    EXPECT_EQ(order, (std::vector<std::string>{"shell", "screen"}));
}

TEST_F(PlatformTest, ANotificationReplacesTheOneWithTheSameCode) {
    auto& n = *rt().platform().notifications;
    bool subscribed = false;
    n.addEventListener(rt::Notifications::SUBSCRIBED, &watcher, &subscribed, [&](rt::Event&) { subscribed = true; });
    n.subscribe({"badge", "sound", "alert"}, {{"category", {{"okAction", "OK", "info", true}}}});
    EXPECT_FALSE(subscribed);
    rt().advance(0);
    EXPECT_TRUE(subscribed);
    EXPECT_TRUE(n.subscribed);

    // Builds a notification from the three fields these checks read and leaves the others at their
    // defaults.
    auto spec = [](std::string code, std::string body, std::int64_t at) {
        rt::LocalNotificationSpec s;
        s.code = std::move(code);
        s.body = std::move(body);
        s.fireTimeMs = at;
        return s;
    };
    n.schedule(spec("NOTIFICATION_CODE_001", "first", 1000));
    n.schedule(spec("OTHER", "x", 1500));
    // The second use of the code removes the first entry and appends the new one. The list goes
    // from [first, OTHER] to [OTHER, second] and does not keep the old slot.
    n.schedule(spec("NOTIFICATION_CODE_001", "second", 2000));
    ASSERT_EQ(n.scheduled.size(), 2u);
    EXPECT_EQ(n.scheduled[0].code, "OTHER");
    EXPECT_EQ(n.scheduled[1].body, "second");
    EXPECT_EQ(n.scheduled[1].fireTimeMs, 2000);
    n.cancel("OTHER");
    EXPECT_EQ(n.scheduled.size(), 1u);
    n.setBadgeNumber(0);
    EXPECT_EQ(n.badge, 0);
}

TEST_F(PlatformTest, SignInAndTheAdvertisingIdAnswerOnALaterTurn) {
    auto& gs = *rt().platform().gameServices;
    std::vector<std::string> got;
    gs.addEventListener(rt::GameServices::SIGN_IN_SUCCEEDED, &watcher, &got,
                        [&](rt::Event& e) { got.push_back(e.type()); });
    gs.addEventListener(rt::GameServices::SIGN_IN_FAILED, &watcher, &gs,
                        [&](rt::Event& e) { got.push_back(e.type()); });
    gs.signIn();
    EXPECT_TRUE(got.empty());
    rt().advance(0);
    gs.signInSucceeds = false;
    gs.signOut();
    gs.signIn();
    rt().advance(0);
    EXPECT_EQ(got, (std::vector<std::string>{"signInSucceeded", "signInFailed"}));
    EXPECT_FALSE(gs.isSignedIn());
    EXPECT_EQ(gs.signInAttempts, 2);

    std::string id;
    rt().platform().deviceId->advertisingId([&](const std::string& a, bool) { id = a; });
    EXPECT_EQ(id, "");
    rt().advance(0);
    EXPECT_EQ(id, rt().platform().deviceId->advertising);
}

TEST_F(PlatformTest, OnlyWebAndStoreAddressesAreOpened) {
    auto& d = *rt().platform().device;
    for (const std::string url :
         {"https://example.com/privacy", "http://example.com", "market://details?id=com.example.catgame"})
        EXPECT_TRUE(d.openURL(url)) << url;
    for (const std::string url : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "market://", "",
                                  "https://example.com/a b", "-oProxyCommand=x", "http://x\n--help"})
        EXPECT_FALSE(d.openURL(url)) << url;
    EXPECT_EQ(d.opened, (std::vector<std::string>{"https://example.com/privacy", "http://example.com",
                                                  "market://details?id=com.example.catgame"}));
}

TEST(DeviceText, DatesAndUpperCaseFollowTheLocale) {
    rt::SimulatedDevice d;
    const std::int64_t noonUtc = 1614945600000;  // 5 March 2021, 12:00 UTC: the same day in any zone within 11 h
    d.lang = "en";
    EXPECT_NE(d.formatDateTime(noonUtc).find("March 5, 2021"), std::string::npos) << d.formatDateTime(noonUtc);
    d.lang = "de";
    EXPECT_NE(d.formatDateTime(noonUtc).find("5. M\xc3\xa4rz 2021"), std::string::npos) << d.formatDateTime(noonUtc);
    d.lang = "zh-CN";
    EXPECT_NE(d.formatDateTime(noonUtc).find("2021\xe5\xb9\xb4"
                                             "3\xe6\x9c\x88"
                                             "5\xe6\x97\xa5"),
              std::string::npos)
        << d.formatDateTime(noonUtc);

    EXPECT_EQ(rt::upperCase("stra\xc3\x9f"
                            "e",
                            "de"),
              "STRASSE");
    EXPECT_EQ(rt::upperCase("istanbul", "tr"), "\xc4\xb0STANBUL");
    EXPECT_EQ(rt::upperCase("istanbul", "en"), "ISTANBUL");
    EXPECT_EQ(rt::upperCase("\xce\xb3\xce\xac\xcf\x84\xce\xb1", "el"), "\xce\x93\xce\x91\xce\xa4\xce\x91");
    EXPECT_EQ(rt::upperCase("ab\xff", "en"), "AB\xef\xbf\xbd");  // a broken byte becomes U+FFFD
    EXPECT_EQ(rt::upperCase("", "en"), "");
}

}  // namespace
