#include "game/support/AnalyticsFixture.h"

namespace svc_test {
namespace {

using Strings = std::vector<std::string>;

class OfflineQueueTest : public AnalyticsTest {
protected:
    // Runs the loop for a while without waiting for held requests.
    void spin(int realMs) {
        waitUntil([] { return false; }, realMs);
    }
    bool replayIdle(const std::shared_ptr<ZefAnalytics>& c) {
        return c->session() == ZefAnalytics::Session::STARTED && !c->replaying();
    }
    std::string userLang() { return LocallyStoredData("test").read("key_value", "user_lang").get<std::string>(); }
};

TEST(OfflineDataLogRecord, EmptyFieldsHoldNAAndTheKeyIsNeverWritten) {
    OfflineDataLog record({{"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", "key=secret"}},
                          {{"event_name", "Hints"}, {"param1", ""}, {"param2", "x \"y\""}}, "http://h/p");
    EXPECT_EQ(record.variables,
              (OfflineDataLog::Fields{{"event_name", "Hints"}, {"param1", "NA"}, {"param2", "x \"y\""}}));
    std::string text = record.toStoredText();
    EXPECT_EQ(text.find("secret"), std::string::npos);
    auto back = OfflineDataLog::fromStoredText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->url, "http://h/p");
    EXPECT_EQ(back->variables, record.variables) << "field order survives the stored text";
    EXPECT_EQ(back->requestHeaders,
              (OfflineDataLog::Fields{{"Content-Type", "application/x-www-form-urlencoded"}, {"Authorization", ""}}));

    for (const char* bad :
         {"", "not json", "[]", "5", R"({"url":"u","variables":{}})", R"({"url":1,"variables":{},"requestHeaders":[]})",
          R"({"url":"u","variables":{"a":[1]},"requestHeaders":[]})",
          R"({"url":"u","variables":{},"requestHeaders":[{"name":"a"}]})"})
        EXPECT_FALSE(OfflineDataLog::fromStoredText(bad)) << bad;
}

TEST_F(OfflineQueueTest, ReplaysNewestFirstOneAtATime) {
    ZefAnalytics::requestTimeoutMs = 10000;  // held replies stay within the timeout
    preQueue({entry("A"), entry("B"), entry("C")});
    server->on(AnalyticsServer::event("C"), Reply::hold());
    auto client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return server->held() == 1; }));
    spin(300);
    EXPECT_EQ(replayed(), Strings{"C"}) << "one replayed request in flight at a time";
    EXPECT_EQ(server->events("GAMELAUNCH").size(), 1u);

    server->release();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    settle();
    EXPECT_EQ(replayed(), (Strings{"C", "B", "A"}));
    EXPECT_TRUE(client->offlineQueue().empty());
    EXPECT_EQ(userLang(), "fr") << "the language choice in the same store stays";
    for (const auto& r : server->received()) {
        if (r.field("time_stamp") != "1/2/2020 3:4:5") continue;
        EXPECT_EQ(r.path, "/zef/analyticsapi/1.0/events");
        EXPECT_EQ(r.authorization, std::string("key=") + API_KEY);
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(r.field("param2"), "NA");
        EXPECT_EQ(r.field("session_id"), "old-session") << "a replay keeps its own fields";
    }
}

TEST_F(OfflineQueueTest, StopsAtAFailureAndTheNextLaunchBeginsThere) {
    preQueue({entry("A"), entry("B"), entry("C")});
    server->on(AnalyticsServer::event("B"), Reply::status_(500));
    auto client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return replayed().size() == 2 && replayIdle(client); }));
    settle();
    EXPECT_EQ(replayed(), (Strings{"C", "B"}));
    EXPECT_EQ(markersOf(storedQueue()), (Strings{"A", "B"})) << "a failed replay is not queued again";

    client.reset();
    restart(T0 + MINUTE);
    client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    EXPECT_EQ(replayed(), (Strings{"C", "B", "B", "A"}));
}

TEST_F(OfflineQueueTest, ALiveFailureDuringAReplayIsKeptAndSentNext) {
    ZefAnalytics::requestTimeoutMs = 10000;  // held replies stay within the timeout
    preQueue({entry("A")});
    server->on(AnalyticsServer::event("A"), Reply::hold());
    server->on(AnalyticsServer::event("Live"), Reply::status_(500));
    auto client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return server->held() == 1; }));
    client->sendEvent("Live");
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 2; }));
    EXPECT_EQ(markersOf(storedQueue()), (Strings{"A", "Live"}));

    server->release();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    settle();
    EXPECT_EQ(server->events("A").size(), 1u) << "the delivered entry is the one removed";
    EXPECT_EQ(server->events("Live").size(), 2u) << "the failed live event, then its replay";
}

TEST_F(OfflineQueueTest, FailedRequestsGoAgainToTheCurrentAddressWithTheCurrentKey) {
    server->on(AnalyticsServer::any(), Reply::status_(500), false);
    auto client = makeClient();
    client->sendLevelStart(1, 1, 30);  // before the advertising id
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 2; }));
    settle();
    std::map<std::string, OfflineDataLog::Fields> records;
    for (auto& text : storedQueue()) {
        auto r = OfflineDataLog::fromStoredText(text);
        ASSERT_TRUE(r);
        records[r->url.substr(r->url.rfind('/') + 1)] = r->variables;
    }
    auto value = [](const OfflineDataLog::Fields& f, const std::string& n) {
        for (auto& [k, v] : f)
            if (k == n) return v;
        return std::string("<absent>");
    };
    const auto& ev = records["events"];
    EXPECT_EQ(value(ev, "event_name"), "Level_Start");
    EXPECT_EQ(value(ev, "param1"), "1");
    EXPECT_EQ(value(ev, "param3"), "NA");
    EXPECT_EQ(value(ev, "param15"), "NA");
    EXPECT_EQ(value(ev, "device_id"), "NA");
    EXPECT_EQ(value(ev, "session_id"), "NA");
    const auto& ss = records["sessionstart"];
    for (const char* n : {"country", "city", "source_of_acquisition"}) EXPECT_EQ(value(ss, n), "NA") << n;
    EXPECT_EQ(value(ss, "device_id"), "ad-42");
    const std::string oldStamp = value(ss, "time_stamp");
    const std::string oldSession = value(ss, "session_id");

    // The next launch: the server moved and the key changed.
    client.reset();
    auto oldServer = std::move(server);
    server = std::make_unique<AnalyticsServer>();
    base = server->base();
    key = "xyz89abcdef0123456789abcdef01234567";
    restart(T0 + 60 * MINUTE);
    client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    settle();
    oldServer->stop();
    EXPECT_EQ(oldServer->count(), 2u) << "nothing more went to the old address";

    auto got = server->received();
    ASSERT_EQ(got.size(), 4u);  // session start, GAMELAUNCH and the two replays
    EXPECT_EQ(server->events("GAMELAUNCH").size(), 1u) << "a replayed session start triggers nothing";
    int replayedSessions = 0, replayedEvents = 0;
    for (const auto& r : got) {
        EXPECT_EQ(r.authorization, "key=" + key);
        if (r.path == "/zef/analyticsapi/1.0/sessionstart" && r.field("time_stamp") == oldStamp) {
            ++replayedSessions;
            EXPECT_EQ(r.field("session_id"), oldSession);
            EXPECT_EQ(r.field("country"), "NA");
        }
        if (r.field("event_name") == "Level_Start") {
            ++replayedEvents;
            EXPECT_EQ(r.path, "/zef/analyticsapi/1.0/events");
            EXPECT_EQ(r.field("device_id"), "NA");
            EXPECT_EQ(r.field("param3"), "NA");
        }
    }
    EXPECT_EQ(replayedSessions, 1);
    EXPECT_EQ(replayedEvents, 1);
}

TEST_F(OfflineQueueTest, AnUnreadableEntryIsSetAsideAndTheReplayGoesOn) {
    const std::string foreignPath = OfflineDataLog({}, {{"event_name", "X"}}, base + "/steal").toStoredText();
    const nlohmann::json bad[] = {"not json", 5, R"({"url":"u"})", foreignPath};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.dump());
        freshLaunch();
        preQueue({entry("A"), b, entry("C")});
        auto client = makeClient();
        ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
        settle();
        EXPECT_EQ(replayed(), (Strings{"C", "A"})) << "the entries behind it are sent";
        auto broken = LocallyStoredData("test").read("key_value", "offline_analytics.broken");
        EXPECT_EQ(broken, nlohmann::json::array({b})) << "kept beside the queue";
        EXPECT_EQ(userLang(), "fr");
    }
}

TEST_F(OfflineQueueTest, TheQueueKeepsTheNewestRequestsUpToItsBound) {
    const size_t max = ZefAnalytics::MAX_QUEUE;
    std::vector<nlohmann::json> old;
    for (size_t i = 0; i < max + 50; ++i) old.push_back(entry("E" + std::to_string(i)));
    preQueue(old);
    noAdvertisingId = true;  // no session: nothing is replayed
    server->on(AnalyticsServer::any(), Reply::status_(500), false);
    auto client = makeClient();
    auto queue = markersOf(storedQueue());
    ASSERT_EQ(queue.size(), max) << "a longer stored queue is cut at start";
    EXPECT_EQ(queue.front(), "E50");
    EXPECT_EQ(queue.back(), "E" + std::to_string(max + 49));

    client->sendEvent("Live");
    ASSERT_TRUE(waitUntil([&] { return markersOf(storedQueue()).back() == "Live"; }));
    queue = markersOf(storedQueue());
    EXPECT_EQ(queue.size(), max);
    EXPECT_EQ(queue.front(), "E51");
    int dropped50 = 0, dropped1 = 0;
    for (const auto& l : rt::Log::get().lines()) {
        dropped50 += l.find("keeps the newest 100 requests; dropped 50 older") != std::string::npos;
        dropped1 += l.find("keeps the newest 100 requests; dropped 1 older") != std::string::npos;
    }
    EXPECT_EQ(dropped50, 1);
    EXPECT_EQ(dropped1, 1);
}

TEST_F(OfflineQueueTest, RequestsUnansweredAtQuitAreQueuedAndSentAtTheNextStart) {
    ZefAnalytics::requestTimeoutMs = 10000;  // the server never answers within the launch
    server->on(AnalyticsServer::any(), Reply::hold(), false);
    makeClient();  // the launch's settings
    auto& game = *GameSingleton::getInstance();
    game.analytics->sendEvent("Open1");
    game.analytics->sendEvent("Open2", {"p"});
    ASSERT_TRUE(waitUntil([&] { return server->held() == 3; }));  // with the session start
    runtime->app().exit(0);
    runtime.reset();  // the program's own teardown, while the three are open

    auto gone = std::move(server);
    gone->stop();
    server = std::make_unique<AnalyticsServer>();
    base = server->base();
    boot(T0 + MINUTE);
    auto queued = storedQueue();
    ASSERT_EQ(queued.size(), 3u);
    for (const auto& text : queued) {
        auto record = OfflineDataLog::fromStoredText(text);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->url.rfind("/zef/analyticsapi/1.0/", 0), 0u) << "the path alone: " << record->url;
    }
    EXPECT_EQ(markersOf(queued), (Strings{"Open1", "Open2", "?"})) << "in sending order; '?': the session start";

    auto client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    settle();
    EXPECT_EQ(server->sessions().size(), 2u) << "this launch's and the queued one";
    ASSERT_EQ(server->events("Open2").size(), 1u);
    EXPECT_EQ(server->events("Open2")[0].field("param1"), "p");
    EXPECT_EQ(server->events("Open1").size(), 1u);
}

TEST_F(OfflineQueueTest, AnAddressWithAUserAndPasswordIsNeverStored) {
    base = "http://player:s3cret@127.0.0.1:" + std::to_string(server->port());
    server->on(AnalyticsServer::any(), Reply::status_(500), false);
    noAdvertisingId = true;
    auto client = makeClient();
    client->sendEvent("Live");
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 1; }));
    EXPECT_EQ(server->count(), 1u);
    EXPECT_EQ(OfflineDataLog::fromStoredText(storedQueue()[0])->url, ZefAnalytics::EVENTS_PATH);
    EXPECT_EQ(savedBytes().find("s3cret"), std::string::npos);
    EXPECT_EQ(savedBytes().find("player"), std::string::npos);
}

TEST_F(OfflineQueueTest, AnEntryOfAnOldAddressGoesToTheCurrentOne) {
    preQueue({entry("Moved", ZefAnalytics::EVENTS_PATH, "http://old-host.invalid:9")});
    auto client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    EXPECT_EQ(replayed(), Strings{"Moved"});
}

TEST_F(OfflineQueueTest, AStoredQueueThatIsNotAListIsKept) {
    LocallyStoredData("test").write("offline_analytics", nlohmann::json{{"odd", 1}});
    noAdvertisingId = true;
    server->on(AnalyticsServer::any(), Reply::status_(500));
    auto client = makeClient();
    client->sendEvent("Live");
    settle();
    auto queue = LocallyStoredData("test").read("key_value", "offline_analytics");
    ASSERT_TRUE(queue.is_array());
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(queue[0], (nlohmann::json{{"odd", 1}}));
    EXPECT_EQ(markersOf({queue[1].get<std::string>()}), Strings{"Live"});
}

TEST_F(OfflineQueueTest, ACrashLosesNothing) {
    ZefAnalytics::requestTimeoutMs = 10000;  // held replies stay within the timeout
    // A failure is on disk as soon as it is queued.
    preQueue({entry("A"), entry("B")});
    server->on(AnalyticsServer::sessionStart(), Reply::status_(500));
    auto client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return storedQueue().size() == 3; }));
    client.reset();
    restart(T0 + MINUTE);
    EXPECT_EQ(markersOf(storedQueue()), (Strings{"A", "B", "?"}));  // "?": the session start's record
    EXPECT_EQ(userLang(), "fr");

    // The app dies while a replayed entry is on its way: the entry stays and goes again.
    server->on(AnalyticsServer::event("B"), Reply::hold());
    client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return server->held() == 1; }));
    client.reset();     // the process is gone: no answer is handled any more
    server->release();  // the delivery the app never heard of
    restart(T0 + 2 * MINUTE);
    EXPECT_EQ(markersOf(storedQueue()), (Strings{"A", "B"}));
    EXPECT_EQ(userLang(), "fr");

    client = makeClient();
    ASSERT_TRUE(waitUntil([&] { return replayIdle(client) && storedQueue().empty(); }));
    settle();
    EXPECT_EQ(replayed(), (Strings{"B", "B", "A"})) << "sent again, as the replay does for an unconfirmed entry";
}

}  // namespace
}  // namespace svc_test
