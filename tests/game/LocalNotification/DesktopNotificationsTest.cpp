// The next-life notification as a desktop player sees it, over a service of the test's own.
#include "runtime/DesktopNotifications.h"

#include "LocalNotification/LocalNotification.h"
#include "OfflineTimerSystem/OfflineTimer.h"
#include "game/support/ServicesFixture.h"

namespace svc_test {
namespace {

// Stands for the desktop's notification service: keeps what it was told, answers when pumped.
struct FakeService : rt::NotificationService {
    // Shared between the test and the service, so the test can still read and fill it after the
    // service itself has been moved into DesktopNotifications.
    struct Log {
        std::vector<rt::DesktopNotice> shown;
        std::vector<int> closed;
        std::vector<std::pair<int, std::string>> toInvoke;  // handed on at the next pump
        // While this holds a name, a pump reports the service as missing under it and hands on no
        // action.
        std::string goesMissing;
    };
    explicit FakeService(std::shared_ptr<Log> l) : log(std::move(l)) {}
    int show(const rt::DesktopNotice& n) override {
        log->shown.push_back(n);
        // Handles count up from 1 in the order shown: the first notice on a bus gets 1, the number
        // the tests below use to invoke it and to expect its closing.
        return static_cast<int>(log->shown.size());
    }
    void close(int handle) override { log->closed.push_back(handle); }
    void pump(const Listener& to) override {
        if (!log->goesMissing.empty()) return to.missing(log->goesMissing);
        // Taken out of the log before the listener runs, so an action queued from inside a
        // callback waits for the next pump instead of changing the list being walked.
        auto invoke = std::move(log->toInvoke);
        log->toInvoke.clear();
        for (auto& [h, action] : invoke) to.invoked(h, action);
    }
    std::shared_ptr<Log> log;
};

class DesktopNotificationsTest : public ServicesTest {
protected:
    void configure(rt::Runtime& r) override {
        auto service = withService ? std::make_unique<FakeService>(bus) : nullptr;
        r.platform().notifications = std::make_unique<rt::DesktopNotifications>(
            std::move(service), [this] { ++raised; }, withService ? "" : "no session bus");
    }
    // The game as the shell starts it; losing an episode then sets the refill alarm.
    void loseAnEpisode() {
        game = GameSingleton::getInstance();
        game->initOT();
        game->initNotifications();
        runtime->advance(0);
        game->OT->gameOver();
        ASSERT_EQ(runtime->platform().notifications->scheduled.size(), 1u);
    }
    void waitForTheRefill() { runtime->advance(PERIOD + rt::DesktopNotifications::POLL_MS); }
    static int recordedOnlyLines() {
        int n = 0;
        for (const auto& l : rt::Log::get().lines())
            n += l.find("notifications are recorded only") != std::string::npos;
        return n;
    }

    bool withService = true;
    std::shared_ptr<FakeService::Log> bus = std::make_shared<FakeService::Log>();
    int raised = 0;
    GameSingleton* game = nullptr;
};

TEST_F(DesktopNotificationsTest, FallingDueInTheBackgroundShowsTheNextLife) {
    loseAnEpisode();
    runtime->deactivate();
    // One second short of the alarm at T0 + PERIOD, with the game already in the background.
    runtime->advance(PERIOD - 1000);
    EXPECT_TRUE(bus->shown.empty()) << "not before its time";
    waitForTheRefill();
    ASSERT_EQ(bus->shown.size(), 1u);
    const rt::DesktopNotice& n = bus->shown[0];
    EXPECT_EQ(n.summary, Localise::getText("233"));
    EXPECT_EQ(n.body, Localise::getText("234"));
    EXPECT_EQ(n.appIcon, "catgame");
    EXPECT_EQ(n.appName, "Cat Game");
    EXPECT_EQ(n.desktopEntry, "catgame");
    ASSERT_EQ(n.actions.size(), 2u);
    EXPECT_EQ(n.actions[0].identifier, rt::NotificationService::DEFAULT_ACTION);
    EXPECT_EQ(n.actions[1].identifier, "okAction");
    EXPECT_EQ(n.actions[1].label, "OK");
    EXPECT_EQ(n.actions[1].icon, "dialog-information");
    EXPECT_EQ(n.urgency, 1);
    EXPECT_FALSE(n.resident) << "cancelled when selected";
    // The record keeps it as it was scheduled.
    EXPECT_EQ(runtime->platform().notifications->scheduled.size(), 1u);
    // The record stays in the list after showing, so its presence there must not make a later poll
    // show it again.
    runtime->advance(PERIOD);
    EXPECT_EQ(bus->shown.size(), 1u) << "shown once";
}

TEST_F(DesktopNotificationsTest, NotShownWhileTheGameIsInFront) {
    loseAnEpisode();
    waitForTheRefill();
    // Going to the background comes after the due time on purpose: a notice held back until then
    // would turn up in the period that follows.
    runtime->deactivate();
    runtime->advance(PERIOD);
    EXPECT_TRUE(bus->shown.empty()) << "it fell due in the foreground and is gone";
}

TEST_F(DesktopNotificationsTest, ALaterAlarmReplacesTheOneWaiting) {
    loseAnEpisode();
    runtime->advance(MINUTE);
    // Back to the maximum, because a loss at 1 would keep the first alarm. This one falls due at
    // T0 + MINUTE + PERIOD.
    game->setLife(2);
    game->OT->gameOver();
    runtime->deactivate();
    // One minute has already passed, so this reaches T0 + PERIOD plus one poll: late enough for
    // the first alarm, a minute too early for the second.
    runtime->advance(PERIOD - MINUTE + rt::DesktopNotifications::POLL_MS);
    EXPECT_TRUE(bus->shown.empty()) << "the first alarm's time";
    runtime->advance(MINUTE);
    EXPECT_EQ(bus->shown.size(), 1u);
}

TEST_F(DesktopNotificationsTest, SelectingCancelsItAndOnlyTheBodyBringsTheWindowForward) {
    struct Case {
        const char* action;
        int raised;
    };
    for (const Case& c : {Case{rt::NotificationService::DEFAULT_ACTION, 1}, Case{"okAction", 0}}) {
        // A new bus has to be in place before freshStart, since configure hands the current one to
        // the service. Handles then start at 1 again.
        bus = std::make_shared<FakeService::Log>();
        raised = 0;
        freshStart(T0);
        auto& platform = *runtime->platform().notifications;
        std::string code;
        rt::EventDispatcher watcher;
        platform.addEventListener(rt::Notifications::SELECTED, &watcher, &code,
                                  [&](rt::Event& e) { code = static_cast<rt::DataEvent&>(e).data; });
        loseAnEpisode();
        runtime->deactivate();
        waitForTheRefill();
        ASSERT_EQ(bus->shown.size(), 1u) << c.action;
        // 1 is the handle the fake gave to the notice just shown; the action is delivered at the
        // next poll.
        bus->toInvoke = {{1, c.action}};
        runtime->advance(rt::DesktopNotifications::POLL_MS);
        EXPECT_EQ(raised, c.raised) << c.action;
        EXPECT_EQ(bus->closed, std::vector<int>{1}) << c.action;
        EXPECT_EQ(code, LocalNotification::NOTIFICATION_CODE) << c.action;
        // The same handle once more: after the first selection closed it, neither the body nor the
        // button may raise the window again.
        bus->toInvoke = {{1, c.action}};
        runtime->advance(rt::DesktopNotifications::POLL_MS);
        EXPECT_EQ(raised, c.raised) << c.action << ": a cancelled notification answers no more";
    }
}

class NoNotificationServiceTest : public DesktopNotificationsTest {
protected:
    void configure(rt::Runtime& r) override {
        // Set before the base configure, which decides by it whether to build the fake.
        withService = false;
        DesktopNotificationsTest::configure(r);
    }
};

TEST_F(NoNotificationServiceTest, LogsOnceAndRecordsAsBefore) {
    loseAnEpisode();
    runtime->deactivate();
    waitForTheRefill();
    EXPECT_EQ(recordedOnlyLines(), 1);
    EXPECT_TRUE(rt::Log::get().contains("no session bus"));
    const auto& n = runtime->platform().notifications->scheduled.at(0);
    EXPECT_EQ(n.fireTimeMs, T0 + PERIOD);
    EXPECT_FALSE(n.showInForeground);
}

TEST_F(DesktopNotificationsTest, AServiceThatGoesAwayIsReportedOnceAndNoLongerUsed) {
    loseAnEpisode();
    bus->goesMissing = "org.freedesktop.DBus.Error.ServiceUnknown";
    // The name stays set, so three polls would each meet the missing service; a single log line
    // shows that the first report was the last.
    runtime->advance(3 * rt::DesktopNotifications::POLL_MS);
    runtime->deactivate();
    waitForTheRefill();
    EXPECT_TRUE(bus->shown.empty());
    EXPECT_EQ(recordedOnlyLines(), 1);
    EXPECT_TRUE(rt::Log::get().contains("ServiceUnknown"));
}

}  // namespace
}  // namespace svc_test
