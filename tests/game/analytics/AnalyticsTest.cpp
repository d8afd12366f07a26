#include "analytics/ZefAnalytics.h"

#include "game/support/AnalyticsFixture.h"

namespace svc_test {
namespace {

const std::vector<std::string> SESSION_FIELDS = {"time_stamp", "device_id", "session_id",   "user_code",
                                                 "country",    "city",      "make_model",   "language",
                                                 "os_version", "game_id",   "game_version", "source_of_acquisition",
                                                 "os"};

// The event name, 15 numbered params and 6 closing fields, in wire order; the params are present
// even when empty.
std::vector<std::string> eventFields() {
    std::vector<std::string> names = {"event_name"};
    for (int i = 1; i <= 15; ++i) names.push_back("param" + std::to_string(i));
    for (const char* n : {"time_stamp", "device_id", "session_id", "user_code", "game_id", "game_version"})
        names.push_back(n);
    return names;
}

rt::LocalTime localAt(std::int64_t ms) {
    // Whole seconds; the milliseconds are dropped. The result is in the machine's own time zone,
    // so the expected stamps follow it instead of being fixed texts.
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

TEST(AnalyticsWireForms, TimeStampSessionIdMakeModelNumbers) {
    const rt::LocalTime march{2021, 3, 5, 9, 7, 3};
    EXPECT_EQ(ZefAnalytics::timeStampOf(march), "5/3/2021 9:7:3");
    EXPECT_EQ(ZefAnalytics::sessionIdOf(march, "ad-1"), "532021973ad-1");
    const rt::LocalTime eve{2021, 12, 31, 23, 59, 59};
    EXPECT_EQ(ZefAnalytics::timeStampOf(eve), "31/12/2021 23:59:59");
    EXPECT_EQ(ZefAnalytics::sessionIdOf(eve, "x"),
              "3112202123595"
              "9x");

    for (auto [maker, model] : std::vector<std::pair<std::string, std::string>>{
             {"Acme Phone X", "Phone"}, {"Acme Phone", "Phone"}, {"Acme", ""}, {"", ""}, {"Acme  Phone", ""}})
        EXPECT_EQ(ZefAnalytics::makeModelOf(maker), model) << maker;

    for (auto [n, text] : std::vector<std::pair<double, std::string>>{
             {3, "3"}, {-1, "-1"}, {0, "0"}, {2.5, "2.5"}, {1200000, "1200000"}, {0.1, "0.1"}})
        EXPECT_EQ(ZefAnalytics::numberText(n), text) << n;
}

TEST_F(AnalyticsTest, SessionStartAndEventsSpeakTheProtocol) {
    auto client = makeClient();
    client->sendGameInstallEvent();  // first start: before the advertising id has arrived
    ASSERT_TRUE(waitUntil([&] { return !server->events("GAMELAUNCH").empty(); }));
    // Gives a surplus request time to arrive, so that the count of three below means something:
    // install, session start, launch.
    settle();

    auto all = server->received();
    ASSERT_EQ(all.size(), 3u);
    for (const auto& r : all) {
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(r.authorization, std::string("key=") + API_KEY);
    }
    const std::string stamp = ZefAnalytics::timeStampOf(localAt(T0));

    auto sessions = server->sessions();
    ASSERT_EQ(sessions.size(), 1u);
    const auto& s = sessions[0];
    EXPECT_EQ(s.names(), SESSION_FIELDS);
    EXPECT_EQ(s.field("time_stamp"), stamp);
    EXPECT_EQ(s.field("device_id"), "ad-42");
    EXPECT_EQ(s.field("session_id"), ZefAnalytics::sessionIdOf(localAt(T0), "ad-42"));
    EXPECT_EQ(s.field("user_code"), "dev123");
    EXPECT_EQ(s.field("country"), "");
    EXPECT_EQ(s.field("city"), "");
    EXPECT_EQ(s.field("make_model"), "Phone");
    EXPECT_EQ(s.field("language"), "pt");
    EXPECT_EQ(s.field("os_version"), "Android 13");
    EXPECT_EQ(s.field("game_id"), "com.example.cats");
    EXPECT_EQ(s.field("game_version"), "2.3.4");
    EXPECT_EQ(s.field("source_of_acquisition"), "");
    EXPECT_EQ(s.field("os"), "Android");
    EXPECT_EQ(s.body.rfind("time_stamp=", 0), 0u);
    // The slashes of the date, percent-encoded.
    EXPECT_NE(s.body.find("%2F"), std::string::npos) << "the time stamp is encoded on the wire";
    EXPECT_EQ(s.body.find(' '), std::string::npos) << "blanks are encoded";

    auto install = server->events("GAMEINSTALL");
    ASSERT_EQ(install.size(), 1u);
    EXPECT_EQ(install[0].path, "/zef/analyticsapi/1.0/events");
    EXPECT_EQ(install[0].names(), eventFields());
    // The install event went out before the advertising id was there, and the session id is built
    // from that id, so both are sent empty.
    EXPECT_EQ(install[0].field("device_id"), "");
    EXPECT_EQ(install[0].field("session_id"), "");
    EXPECT_EQ(install[0].field("time_stamp"), stamp);
    EXPECT_EQ(install[0].field("game_id"), "Pellimo");

    auto launch = server->events("GAMELAUNCH");
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_EQ(launch[0].names(), eventFields());
    EXPECT_EQ(launch[0].field("device_id"), "ad-42");
    // Events after the session start repeat its id, which ties them to the session.
    EXPECT_EQ(launch[0].field("session_id"), s.field("session_id"));
    EXPECT_EQ(launch[0].field("time_stamp"), stamp) << "one time stamp for the whole launch";
    EXPECT_EQ(launch[0].field("user_code"), "dev123");
    EXPECT_EQ(launch[0].field("game_version"), "2.3.4");
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(launch[0].field("param" + std::to_string(i)), "");

    EXPECT_EQ(client->user_code, "dev123");
    EXPECT_EQ(client->uniqueID, "ad-42");
    EXPECT_EQ(client->session(), ZefAnalytics::Session::STARTED);
    EXPECT_TRUE(client->offlineQueue().empty());
}

TEST_F(AnalyticsTest, SendOperationsFillTheirParams) {
    noAdvertisingId = true;  // events only
    auto client = makeClient();
    using P = std::map<int, std::string>;
    struct Case {
        std::function<void()> send;
        std::string name;
        P params;
    };
    std::vector<Case> cases = {
        {[&] { client->sendMainMenuNavigation("Play"); }, "Main_Menu_Nav", {{1, "Play"}}},
        {[&] { client->sendEpisodeStart(2, 40); }, "Episode_start", {{1, "2"}, {4, "40"}}},
        {[&] { client->sendLevelStart(2, 3, 37); }, "Level_Start", {{1, "2"}, {2, "3"}, {4, "37"}}},
        {[&] { client->sendLevelComplete(3, 2, 10, false, 1); },
         "Level_Complete",
         {{1, "3"}, {2, "2"}, {4, "10"}, {13, "false"}, {15, "1"}}},
        {[&] { client->sendEpisodeComplete(4, 0); }, "Episode_Complete", {{1, "4"}, {4, "0"}}},
        {[&] { client->sendEpisodeCompleteWith(4, "with_ads"); }, "Episode_Complete_With", {{1, "4"}, {2, "with_ads"}}},
        {[&] { client->sendToyFound(5, 1, "toy_ball"); }, "Toy_Found", {{1, "5"}, {2, "1"}, {3, "toy_ball"}}},
        {[&] { client->sendHintsEarned(1, 4); },
         "Hints",
         {{1, "Earned"}, {2, "Rewarded_Ad"}, {5, "Hints"}, {14, "1"}, {15, "4"}}},
        {[&] { client->sendHintsSpent(0, 2, 1, 3); },
         "Hints",
         {{1, "Spend"}, {2, "0"}, {3, "2"}, {5, "Hints"}, {14, "1"}, {15, "3"}}},
        {[&] {
             client->sendEvent("Custom", {"a", "", "c & d=e"});
         },
         "Custom",
         {{1, "a"}, {3, "c & d=e"}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].send();
        ASSERT_TRUE(waitUntil([&] { return server->count() == i + 1; })) << cases[i].name;
        auto r = server->received().back();
        EXPECT_EQ(r.field("event_name"), cases[i].name);
        for (int p = 1; p <= 15; ++p) {
            auto it = cases[i].params.find(p);
            EXPECT_EQ(r.field("param" + std::to_string(p)), it == cases[i].params.end() ? "" : it->second)
                << cases[i].name << " param" << p;
        }
    }
}

// How a session start ends decides "GAMELAUNCH", the replay and the queue.
TEST_F(AnalyticsTest, SessionStartOutcomes) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool delivered;
    };
    const Case cases[] = {
        {"200 with a body nobody reads", [] {}, true},
        {"500", [this] { server->on(AnalyticsServer::sessionStart(), Reply::status_(500)); }, false},
        {"404", [this] { server->on(AnalyticsServer::sessionStart(), Reply::status_(404)); }, false},
        {"302", [this] { server->on(AnalyticsServer::sessionStart(), Reply::status_(302)); }, false},
        {"no reply within the timeout", [this] { server->on(AnalyticsServer::sessionStart(), Reply::sleep(4000)); },
         false},
        {"connection refused", [this] { base = "http://127.0.0.1:" + std::to_string(closedPort()); }, false},
        {"security error (TLS to a plain server)", [this] { base = insecureBase(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshLaunch();
        preQueue({entry("older")});
        c.arrange();
        auto client = makeClient();
        ASSERT_TRUE(waitUntil([&] {
            return client->session() == ZefAnalytics::Session::STARTED ||
                   client->session() == ZefAnalytics::Session::FAILED;
        }));
        settle();
        if (c.delivered) {
            EXPECT_EQ(client->session(), ZefAnalytics::Session::STARTED);
            EXPECT_EQ(server->events("GAMELAUNCH").size(), 1u);
            EXPECT_EQ(server->events("older").size(), 1u) << "the queue is replayed";
            EXPECT_TRUE(client->offlineQueue().empty());
        } else {
            EXPECT_EQ(client->session(), ZefAnalytics::Session::FAILED);
            EXPECT_TRUE(server->events("GAMELAUNCH").empty());
            EXPECT_TRUE(server->events("older").empty()) << "no replay after a failed session start";
            auto queue = storedQueue();
            ASSERT_EQ(queue.size(), 2u);
            auto record = OfflineDataLog::fromStoredText(queue[1]);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->url, "/zef/analyticsapi/1.0/sessionstart") << "the path alone";
        }
    }
}

// A failed event waits in the queue; one refused for security is dropped.
TEST_F(AnalyticsTest, EventOutcomes) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool queued;
    };
    const Case cases[] = {
        {"200", [] {}, false},
        {"500", [this] { server->on(AnalyticsServer::any(), Reply::status_(500)); }, true},
        {"no reply within the timeout", [this] { server->on(AnalyticsServer::any(), Reply::sleep(4000)); }, true},
        {"connection refused", [this] { base = "http://127.0.0.1:" + std::to_string(closedPort()); }, true},
        {"security error", [this] { base = insecureBase(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshLaunch();
        noAdvertisingId = true;
        c.arrange();
        auto client = makeClient();
        client->sendLevelStart(1, 2, 30);
        settle();
        auto queue = storedQueue();
        ASSERT_EQ(queue.size(), c.queued ? 1u : 0u);
        EXPECT_EQ(client->offlineQueue(), queue);
        if (c.queued) {
            auto record = OfflineDataLog::fromStoredText(queue[0]);
            ASSERT_TRUE(record);
            EXPECT_EQ(record->url, "/zef/analyticsapi/1.0/events") << "the path alone";
        }
    }
}

TEST_F(AnalyticsTest, WithoutAnAddressNothingIsSentOrQueuedAndTheLogSaysSoOnce) {
    // The address has to be empty before the client is made.
    base.clear();
    preQueue({entry("older")});
    auto client = makeClient();
    client->sendGameInstallEvent();
    // A second send after the install event: the notice must not be repeated for it.
    client->sendLevelStart(1, 1, 30);
    settle();
    EXPECT_EQ(server->count(), 0u);
    EXPECT_EQ(storedQueue().size(), 1u) << "the stored queue stays as it was";
    int notices = 0;
    for (const auto& line : rt::Log::get().lines())
        if (line.find("no analytics address") != std::string::npos) ++notices;
    EXPECT_EQ(notices, 1);
}

TEST_F(AnalyticsTest, TheKeyIsNeverLoggedOrStored) {
    server->on(AnalyticsServer::any(), Reply::status_(500), false);
    auto client = makeClient();
    client->sendLevelStart(1, 1, 30);
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 2; }));
    EXPECT_EQ(savedBytes().find(API_KEY), std::string::npos);
    for (const auto& line : rt::Log::get().lines()) EXPECT_EQ(line.find(API_KEY), std::string::npos) << line;
    for (const auto& text : storedQueue()) {
        auto record = OfflineDataLog::fromStoredText(text);
        ASSERT_TRUE(record);
        ASSERT_EQ(record->requestHeaders.size(), 2u);
        EXPECT_EQ(record->requestHeaders[0],
                  (std::pair<std::string, std::string>{"Content-Type", "application/x-www-form-urlencoded"}));
        EXPECT_EQ(record->requestHeaders[1], (std::pair<std::string, std::string>{"Authorization", ""}));
    }
}

}  // namespace
}  // namespace svc_test
