// What the game tells the desktop's notification service, checked by a small service of the
// test's own on a private session bus (run through private-bus.sh).
#include <dbus/dbus.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include "LocalNotification/LocalNotification.h"
#include "OfflineTimerSystem/OfflineTimer.h"
#include "game/support/ServicesFixture.h"
#include "runtime/DesktopNotifications.h"

namespace svc_test {
namespace {

// Serves both as the bus name to own and as the interface name of the calls and signals.
constexpr const char* NAME = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";

// A notification service that keeps every call it answers.
class TestServer {
public:
    // The arguments of one Notify call. replacesId starts at 99 so that the 0 a test expects must
    // really have been read from the message.
    struct Notify {
        std::string appName, appIcon, summary, body;
        dbus_uint32_t replacesId = 99;
        std::vector<std::string> actions;
        std::map<std::string, std::string> hints;  // value as text
        dbus_int32_t expire = 0;
    };

    // A constructor cannot return an error, so a failure is left in problem, which the fixture
    // checks before using the server. After a failed connection conn_ is null and pump() must not
    // be called.
    explicit TestServer(std::vector<std::string> capabilities) : caps_(std::move(capabilities)) {
        DBusError err;
        dbus_error_init(&err);
        // A private connection may be closed by its user, which libdbus forbids for a shared one;
        // it also keeps this service apart from the game's client in the same process.
        conn_ = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
        if (!conn_) {
            problem = err.message ? err.message : "no bus";
            dbus_error_free(&err);
            return;
        }
        // libdbus otherwise ends the process when a bus connection made this way is lost, and the
        // test run with it.
        dbus_connection_set_exit_on_disconnect(conn_, FALSE);
        // Without queueing, the request either makes this server the owner or fails at once, so a
        // second service on the bus shows up as a problem.
        int r = dbus_bus_request_name(conn_, NAME, DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
        if (r != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) problem = "cannot own the notification service name";
        if (dbus_error_is_set(&err)) dbus_error_free(&err);
    }
    ~TestServer() {
        if (!conn_) return;
        // A private connection must be closed before its last reference is dropped.
        dbus_connection_close(conn_);
        dbus_connection_unref(conn_);
    }

    // Waits up to waitMs for traffic, then answers all the calls that have arrived. The server has
    // no thread of its own: the game gets no answer unless a test keeps pumping.
    void pump(int waitMs) {
        dbus_connection_read_write(conn_, waitMs);
        while (DBusMessage* m = dbus_connection_pop_message(conn_)) {
            answer(m);
            dbus_message_unref(m);
        }
    }
    // Plays the user's click on an action. The id is not checked against those handed out, so a
    // test can also send a foreign one.
    void invoke(dbus_uint32_t id, const std::string& key) {
        DBusMessage* s = dbus_message_new_signal(PATH, NAME, "ActionInvoked");
        const char* k = key.c_str();
        dbus_message_append_args(s, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &k, DBUS_TYPE_INVALID);
        dbus_connection_send(conn_, s, nullptr);
        dbus_message_unref(s);
        // Sends the signal out now instead of leaving it for the next pump().
        dbus_connection_flush(conn_);
    }

    std::string problem;
    std::vector<Notify> notified;
    std::vector<dbus_uint32_t> closed;
    int capabilityQueries = 0;

private:
    void answer(DBusMessage* m) {
        // Signals from the bus itself, such as the one for acquiring the name, need no reply.
        if (dbus_message_get_type(m) != DBUS_MESSAGE_TYPE_METHOD_CALL) return;
        // A method not handled below still gets this empty reply, so its caller is not left
        // waiting.
        DBusMessage* reply = dbus_message_new_method_return(m);
        DBusMessageIter out;
        dbus_message_iter_init_append(reply, &out);
        if (dbus_message_is_method_call(m, NAME, "GetCapabilities")) {
            ++capabilityQueries;
            DBusMessageIter arr;
            dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "s", &arr);
            for (const auto& c : caps_) {
                const char* p = c.c_str();
                dbus_message_iter_append_basic(&arr, DBUS_TYPE_STRING, &p);
            }
            dbus_message_iter_close_container(&out, &arr);
        } else if (dbus_message_is_method_call(m, NAME, "Notify")) {
            notified.push_back(read(m));
            // Counted after the push, so the first notification gets id 101, the one the tests
            // invoke and expect to see closed.
            dbus_uint32_t id = 100 + static_cast<dbus_uint32_t>(notified.size());
            dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &id);
        } else if (dbus_message_is_method_call(m, NAME, "CloseNotification")) {
            dbus_uint32_t id = 0;
            dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            closed.push_back(id);
        }
        dbus_connection_send(conn_, reply, nullptr);
        dbus_message_unref(reply);
    }

    // Reads the string and moves on to the next argument; the iterator must stand on a string.
    static std::string text(DBusMessageIter* it) {
        const char* s = nullptr;
        dbus_message_iter_get_basic(it, &s);
        dbus_message_iter_next(it);
        return s ? s : "";
    }
    // Follows the fixed argument order of Notify: name, replaced id, icon, summary, body, actions,
    // hints, timeout. Reading them in another order would put values in the wrong fields.
    static Notify read(DBusMessage* m) {
        Notify n;
        DBusMessageIter it, sub;
        dbus_message_iter_init(m, &it);
        n.appName = text(&it);
        dbus_message_iter_get_basic(&it, &n.replacesId);
        dbus_message_iter_next(&it);
        n.appIcon = text(&it);
        n.summary = text(&it);
        n.body = text(&it);
        // sub walks inside the array while it stays on the array itself, so one step forward then
        // reaches the hints.
        dbus_message_iter_recurse(&it, &sub);
        while (dbus_message_iter_get_arg_type(&sub) == DBUS_TYPE_STRING) n.actions.push_back(text(&sub));
        dbus_message_iter_next(&it);
        dbus_message_iter_recurse(&it, &sub);
        while (dbus_message_iter_get_arg_type(&sub) == DBUS_TYPE_DICT_ENTRY) {
            DBusMessageIter entry, value;
            dbus_message_iter_recurse(&sub, &entry);
            std::string key = text(&entry);
            // text() has moved entry past the key to the variant, which has to be opened to reach
            // the value and its type.
            dbus_message_iter_recurse(&entry, &value);
            int type = dbus_message_iter_get_arg_type(&value);
            // Hints of other types are left out of the map. The byte 1 becomes "1" and a boolean
            // becomes "true" or "false", so tests compare plain strings.
            if (type == DBUS_TYPE_STRING) {
                n.hints[key] = text(&value);
            } else if (type == DBUS_TYPE_BOOLEAN) {
                dbus_bool_t b = 0;
                dbus_message_iter_get_basic(&value, &b);
                n.hints[key] = b ? "true" : "false";
            } else if (type == DBUS_TYPE_BYTE) {
                unsigned char y = 0;
                dbus_message_iter_get_basic(&value, &y);
                n.hints[key] = std::to_string(y);
            }
            dbus_message_iter_next(&sub);
        }
        dbus_message_iter_next(&it);
        dbus_message_iter_get_basic(&it, &n.expire);
        return n;
    }

    DBusConnection* conn_ = nullptr;
    std::vector<std::string> caps_;
};

// Never the desktop's own bus: the wrapper starts a private one.
class PrivateBusTest : public ServicesTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so nothing is sent to a real
        // desktop when the wrapper was not used.
        if (!std::getenv("CATGAME_PRIVATE_BUS") || !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_FAIL() << "run this program through tests/dbus/private-bus.sh";
        ServicesTest::SetUp();
    }
};

class NotificationBusTest : public PrivateBusTest {
protected:
    virtual std::vector<std::string> capabilities() const { return {"actions", "body"}; }
    void configure(rt::Runtime& r) override {
        server = std::make_unique<TestServer>(capabilities());
        ASSERT_EQ(server->problem, "");
        std::string why;
        auto service = rt::sessionBusNotifications(&why);
        ASSERT_NE(service, nullptr) << why;
        r.platform().notifications = std::make_unique<rt::DesktopNotifications>(std::move(service),
                                                                                [this] { ++raised; });
    }
    void TearDown() override {
        PrivateBusTest::TearDown();
        server.reset();
    }
    // Runs the game and the server until pred holds (each turn is one poll of the game).
    bool until(const std::function<bool()>& pred) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            runtime->advance(rt::DesktopNotifications::POLL_MS);
            server->pump(5);
            if (pred()) return true;
        }
        return pred();
    }
    void turns(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->advance(rt::DesktopNotifications::POLL_MS);
            server->pump(5);
        }
    }
    void loseAnEpisode() {
        game = GameSingleton::getInstance();
        game->initOT();
        game->initNotifications();
        game->OT->gameOver();
    }
    void startInTheBackground() {
        ASSERT_TRUE(until([&] { return server->capabilityQueries > 0; }));
        turns(2);  // the answer reaches the game
        loseAnEpisode();
        runtime->deactivate();
        runtime->advance(PERIOD);
        ASSERT_TRUE(until([&] { return !server->notified.empty(); })) << "nothing reached the service";
    }

    std::unique_ptr<TestServer> server;
    GameSingleton* game = nullptr;
    int raised = 0;
};

TEST_F(NotificationBusTest, ShownInTheBackgroundWithTheFieldsOfTheGame) {
    startInTheBackground();
    ASSERT_EQ(server->notified.size(), 1u);
    // A copy, so that looking up hints with [] below, which inserts missing keys, does not alter
    // the server's record.
    TestServer::Notify n = server->notified[0];
    EXPECT_EQ(n.appName, "Cat Game");
    EXPECT_EQ(n.replacesId, 0u);
    EXPECT_EQ(n.appIcon, "catgame");
    EXPECT_EQ(n.summary, Localise::getText("233"));
    EXPECT_EQ(n.body, Localise::getText("234"));
    // The list alternates keys and labels: "default" is labelled "Open" and "okAction" is labelled
    // "OK".
    EXPECT_EQ(n.actions, (std::vector<std::string>{"default", "Open", "okAction", "OK"}));
    EXPECT_EQ(n.hints["urgency"], "1");
    EXPECT_EQ(n.hints["resident"], "false");
    EXPECT_EQ(n.hints["desktop-entry"], "catgame");
    // Checked with count(), which tells an absent hint from an empty one.
    EXPECT_EQ(n.hints.count("action-icons"), 0u) << "this service draws no action icons";
    // By the notification specification, -1 leaves the time on screen to the service.
    EXPECT_EQ(n.expire, -1);
    EXPECT_EQ(server->capabilityQueries, 1);
}

TEST_F(NotificationBusTest, NotShownInTheForeground) {
    loseAnEpisode();
    // Takes the game one poll past the alarm while it is still in the foreground.
    runtime->advance(PERIOD + rt::DesktopNotifications::POLL_MS);
    // A later alarm in the background shows that the first one never went out.
    game->setLife(2);
    game->OT->gameOver();
    runtime->deactivate();
    runtime->advance(PERIOD);
    ASSERT_TRUE(until([&] { return !server->notified.empty(); }));
    // Had the first alarm been sent as well, it would have reached the server by now and the count
    // would be 2.
    turns(10);
    EXPECT_EQ(server->notified.size(), 1u);
}

TEST_F(NotificationBusTest, SelectingBringsTheGameForwardAndCancelsIt) {
    std::string code;
    auto& platform = *runtime->platform().notifications;
    // Listening starts before the notification is shown, so the selection cannot be missed.
    platform.addEventListener(rt::Notifications::SELECTED, &platform, &code,
                              [&](rt::Event& e) { code = static_cast<rt::DataEvent&>(e).data; });
    startInTheBackground();
    server->invoke(101, "default");
    // The game closing the notification is the last visible effect to wait for; the callback count
    // and the code are checked after it.
    ASSERT_TRUE(until([&] { return !server->closed.empty(); }));
    EXPECT_EQ(server->closed, std::vector<dbus_uint32_t>{101});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(code, LocalNotification::NOTIFICATION_CODE);
    server->invoke(999, "default");  // not the game's
    // An ignored signal leaves nothing to wait for, so the game gets ten polls in which it could
    // wrongly react.
    turns(10);
    EXPECT_EQ(raised, 1);
}

// Runs the same setup against a service that can draw icons for actions, which changes the keys
// the game sends.
class ActionIconsBusTest : public NotificationBusTest {
protected:
    std::vector<std::string> capabilities() const override { return {"actions", "action-icons", "body-markup"}; }
};

TEST_F(ActionIconsBusTest, TheOkActionShowsTheInfoIconAndRunsInTheBackground) {
    startInTheBackground();
    // at() throws if the helper failed and nothing arrived, where [0] would read outside the
    // vector.
    TestServer::Notify n = server->notified.at(0);
    // With the action-icons hint, a service takes the action keys as icon names. The key of the OK
    // action is therefore the icon's name here, not "okAction", and the click below must use it.
    EXPECT_EQ(n.actions, (std::vector<std::string>{"default", "Open", "dialog-information", "OK"}));
    EXPECT_EQ(n.hints["action-icons"], "true");
    server->invoke(101, "dialog-information");
    ASSERT_TRUE(until([&] { return !server->closed.empty(); }));
    EXPECT_EQ(raised, 0) << "the action runs in the background";
}

// No service owns the name: the game logs it once and records as before.
class NoServiceBusTest : public PrivateBusTest {
protected:
    void configure(rt::Runtime& r) override {
        std::string why;
        auto service = rt::sessionBusNotifications(&why);
        // Connecting to the bus succeeds even though nobody owns the service's name; the missing
        // service shows up later, when a call is answered with an error.
        ASSERT_NE(service, nullptr) << why;
        r.platform().notifications = std::make_unique<rt::DesktopNotifications>(std::move(service), [] {});
    }
};

TEST_F(NoServiceBusTest, LogsOnceThatNotificationsAreRecordedOnly) {
    auto lines = [] {
        int n = 0;
        for (const auto& l : rt::Log::get().lines())
            n += l.find("notifications are recorded only") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(waitUntil([&] { return lines() > 0; }, 5000));
    runtime->deactivate();
    GameSingleton::getInstance()->initNotifications();
    GameSingleton::getInstance()->notification->sendNotification("t", "b", T0);
    runtime->advance(PERIOD);
    EXPECT_EQ(lines(), 1);
    EXPECT_TRUE(rt::Log::get().contains("ServiceUnknown"));
    EXPECT_EQ(runtime->platform().notifications->scheduled.size(), 1u);
}

}  // namespace
}  // namespace svc_test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int rc = RUN_ALL_TESTS();
    // Frees libdbus's global memory, which is allowed only once its connections are gone, so it
    // comes after all the tests.
    dbus_shutdown();
    return rc;
}
