#pragma once
// The analytics client against a real loopback server, with the platform facts pinned.
#include <map>

#include "analytics/OfflineDataLog.h"
#include "analytics/ZefAnalytics.h"
#include "comms/LocallyStoredData.h"
#include "game/support/AnalyticsServer.h"
#include "game/support/ServicesFixture.h"

namespace svc_test {

class AnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ZefAnalytics::requestTimeoutMs = 1500;  // short, yet well above a loopback answer
        server = std::make_unique<AnalyticsServer>();
        base = server->base();
    }
    void TearDown() override {
        server->stop();  // lets held requests end before the app waits for them
        ServicesTest::TearDown();
        server.reset();
        ZefAnalytics::requestTimeoutMs = 15000;
    }

    // A client of this launch, made as the game state makes it.
    std::shared_ptr<ZefAnalytics> makeClient() {
        auto& s = runtime->settings();
        s.set("analytics_base_url", base);
        s.set("analytics_api_key", key);
        s.set("store_app_id", "com.example.cats");
        s.set("app_version", "2.3.4");
        auto& p = runtime->platform();
        p.device->maker = "Acme Phone X";
        p.device->lang = "pt";
        p.device->os = "Android 13";
        p.deviceId->device = "dev123";
        p.deviceId->advertising = noAdvertisingId ? "" : "ad-42";
        return std::make_shared<ZefAnalytics>();
    }

    // A new server and an empty store, for the next case of a table.
    void freshLaunch() {
        freshStart(T0);
        server = std::make_unique<AnalyticsServer>();
        base = server->base();
        noAdvertisingId = false;
    }

    // A stored record of an event named by the marker (also its param1).
    std::string entry(const std::string& marker, const char* path = ZefAnalytics::EVENTS_PATH,
                      const std::string& at = "") {
        OfflineDataLog::Fields fields = {{"event_name", marker},
                                         {"param1", marker},
                                         {"param2", ""},
                                         {"time_stamp", "1/2/2020 3:4:5"},
                                         {"session_id", "old-session"}};
        OfflineDataLog::Fields headers = {{"Content-Type", ZefAnalytics::CONTENT_TYPE}, {"Authorization", ""}};
        return OfflineDataLog(headers, fields, (at.empty() ? base : at) + path).toStoredText();
    }
    // Puts entries (oldest first) in the store "test", beside a language choice.
    void preQueue(const std::vector<nlohmann::json>& entries) {
        LocallyStoredData test("test");
        test.write("user_lang", "fr");
        test.write("offline_analytics", nlohmann::json(entries));
    }
    std::vector<std::string> storedQueue() {
        auto v = LocallyStoredData("test").read("key_value", "offline_analytics");
        std::vector<std::string> out;
        if (v.is_array())
            for (auto& e : v) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
        return out;
    }
    std::vector<std::string> markersOf(const std::vector<std::string>& queue) {
        std::vector<std::string> out;
        for (auto& text : queue) {
            auto record = OfflineDataLog::fromStoredText(text);
            std::string m = "?";
            if (record)
                for (auto& [n, v] : record->variables)
                    if (n == "event_name") m = v;
            out.push_back(m);
        }
        return out;
    }
    // The markers of the replayed entries that reached the server, in arrival order.
    std::vector<std::string> replayed() {
        std::vector<std::string> out;
        for (auto& r : server->received())
            if (r.field("time_stamp") == "1/2/2020 3:4:5") out.push_back(r.field("event_name"));
        return out;
    }

    // An https address where the TLS handshake fails.
    std::string insecureBase() {
        if (!plain) plain = std::make_unique<PlainListener>();
        return "https://127.0.0.1:" + std::to_string(plain->port());
    }

    std::unique_ptr<AnalyticsServer> server;
    std::unique_ptr<PlainListener> plain;
    std::string base;
    std::string key = API_KEY;
    bool noAdvertisingId = false;
};

}  // namespace svc_test
