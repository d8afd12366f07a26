/*
 * Checks LocalNotification against the simulated platform: what it registers when it subscribes,
 * what a scheduled notification carries, how it clears the badge, and that it leaves an
 * unsupported platform untouched. The tests build the service themselves and read the results from
 * the platform object of the fixture's runtime. Subscribing is confirmed later, through an event
 * that arrives as the runtime advances, whereas scheduling takes effect at once and does not
 * depend on that confirmation.
 */
#include "LocalNotification/LocalNotification.h"

#include "game/support/ServicesFixture.h"

namespace svc_test {
namespace {

class LocalNotificationTest : public ServicesTest {
protected:
    rt::SimulatedNotifications& platform() { return *runtime->platform().notifications; }
};

TEST_F(LocalNotificationTest, SubscribesThenAnnouncesIt) {
    auto service = std::make_shared<LocalNotification>();
    int announced = 0;
    // Added after construction and still in time, because the confirmation is not sent until the
    // runtime advances.
    service->addEventListener(LocalNotification::NOTIFICATION_SUBSCRIBED, service.get(), &announced,
                              [&](rt::Event&) { ++announced; });
    ASSERT_TRUE(service->supported());
    EXPECT_EQ(platform().styles, (std::vector<std::string>{"badge", "sound", "alert"}));
    ASSERT_EQ(platform().categories.size(), 1u);
    const rt::NotificationCategory* category = platform().category("category");
    ASSERT_NE(category, nullptr);
    ASSERT_EQ(category->actions.size(), 1u);
    const rt::NotificationAction& ok = category->actions[0];
    EXPECT_EQ(ok.identifier, "okAction");
    EXPECT_EQ(ok.title, "OK");
    EXPECT_EQ(ok.icon, rt::NotificationAction::INFO_ICON);
    EXPECT_TRUE(ok.background);
    EXPECT_EQ(announced, 0) << "the confirmation comes later";
    EXPECT_TRUE(waitUntil([&] { return announced > 0; }, 1000));
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(service->subscribed());
}

TEST_F(LocalNotificationTest, SchedulesUnderTheOneCodeWithoutWaitingForTheSubscription) {
    auto service = std::make_shared<LocalNotification>();
    service->sendNotification("Lives", "A life is back", T0 + PERIOD);
    service->sendNotification("Lives 2", "Another", T0 + 2 * PERIOD);
    ASSERT_FALSE(platform().scheduled.empty());
    // The latest call is the last record. How many records are kept is left open; the loop below
    // just requires that they share one code.
    const auto& n = platform().scheduled.back();
    EXPECT_EQ(n.code, "NOTIFICATION_CODE_001");
    EXPECT_EQ(n.title, "Lives 2");
    EXPECT_EQ(n.body, "Another");
    EXPECT_EQ(n.fireTimeMs, T0 + 2 * PERIOD);
    EXPECT_EQ(n.iconType, "ic_stat_pushnotification");
    EXPECT_EQ(n.priority, "high");
    EXPECT_EQ(n.category, "category");
    EXPECT_FALSE(n.showInForeground);
    EXPECT_TRUE(n.cancelOnSelect);
    for (const auto& s : platform().scheduled) EXPECT_EQ(s.code, "NOTIFICATION_CODE_001");
}

TEST_F(LocalNotificationTest, BadgeIsClearedEveryTime) {
    auto service = std::make_shared<LocalNotification>();
    platform().badge = 4;
    service->removeAppBadge();
    EXPECT_EQ(platform().badge, 0);
    platform().badge = 0;
    service->removeAppBadge();
    EXPECT_EQ(platform().badge, 0);
}

TEST_F(LocalNotificationTest, WithoutPlatformSupportEveryCallDoesNothing) {
    // Switched off before the service exists, so that its start-up already finds no support and
    // registers nothing.
    platform().supported = false;
    auto service = std::make_shared<LocalNotification>();
    EXPECT_FALSE(service->supported());
    service->sendNotification("t", "b", T0 + PERIOD);
    service->removeAppBadge();
    runtime->advance(1000);
    EXPECT_TRUE(platform().scheduled.empty());
    // A cleared badge would read 0; -1 shows that removeAppBadge did not write to the platform.
    EXPECT_EQ(platform().badge, -1);
    EXPECT_FALSE(platform().subscribed);
    EXPECT_FALSE(service->subscribed());
}

}  // namespace
}  // namespace svc_test
