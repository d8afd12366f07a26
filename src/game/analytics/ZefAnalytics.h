#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/OfflineDataLog.h"
#include "runtime/Event.h"
#include "runtime/Http.h"
#include "runtime/LocalTime.h"

class LocallyStoredData;
class Debug;

// The analytics client: one session start per launch and one event per tracked action,
// as URL-encoded form POSTs; failed requests wait in the offline queue ("offline_analytics"
// of the store "test", each with its path only) and are sent again, newest first, after the
// next session start. Requests still unanswered when the client goes are queued too.
// With no analytics address set it sends nothing and queues nothing.
class ZefAnalytics : public rt::EventDispatcher {
public:
    static constexpr const char* SESSION_START_PATH = "/zef/analyticsapi/1.0/sessionstart";
    static constexpr const char* EVENTS_PATH = "/zef/analyticsapi/1.0/events";
    static constexpr const char* OS_NAME = "Android";
    static constexpr const char* GAME_NAME = "Pellimo";
    static constexpr const char* CONTENT_TYPE = "application/x-www-form-urlencoded";
    static constexpr const char* QUEUE_STORE = "test";
    static constexpr const char* QUEUE_KEY = "offline_analytics";
    // Unreadable queue entries, kept beside the queue.
    static constexpr const char* BROKEN_KEY = "offline_analytics.broken";
    // The queue keeps the newest requests up to this number.
    static constexpr size_t MAX_QUEUE = 100;
    static constexpr int PARAM_COUNT = 15;

    // Timeout of every request; a reply that does not come within it is a failure.
    static inline long requestTimeoutMs = 15000;

    enum class Session { WAITING_FOR_ID, REQUESTED, STARTED, FAILED, NO_ID, DISABLED };

    ZefAnalytics();
    // Requests still unanswered go to the offline queue.
    ~ZefAnalytics() override;

    std::string user_code;  // the platform's device id
    std::string uniqueID;   // the advertising id, empty until it has arrived

    void sendGameInstallEvent();
    void sendGameLaunch();
    void sendMainMenuNavigation(const std::string& navigate_to);
    void sendEpisodeStart(double episode_number, double taps_given);
    void sendLevelStart(double episode_number, double level_number, double taps_available);
    void sendLevelComplete(double episode_number, double level_number, double taps_available, bool result,
                           double remaining_hints);
    void sendEpisodeComplete(double episode_number, double taps_available);
    void sendEpisodeCompleteWith(double episode_number, const std::string& withOption);
    void sendToyFound(double episode_number, double level_number, const std::string& toy_name);
    void sendHintsEarned(double hints_earned, double hints_after_earning);
    void sendHintsSpent(double episode_number, double level_number, double hints_subtracted,
                        double hints_after_substraction);
    // param1..param15 in order; missing or empty values carry no value.
    void sendEvent(const std::string& eventName, const std::vector<std::string>& params = {});

    // State, for the settings screen and tests.
    Session session() const { return session_; }
    const std::string& sessionId() const { return sessionId_; }
    const std::string& timeStamp() const { return timeStamp_; }
    // The queued record texts, oldest first (an entry that is not a text shows as its JSON).
    std::vector<std::string> offlineQueue() const;
    bool replaying() const { return replayInFlight_; }

    // Wire forms.
    static std::string timeStampOf(const rt::LocalTime& t);                           // 5/3/2021 9:7:3
    static std::string sessionIdOf(const rt::LocalTime& t, const std::string& adId);  // 532021973<id>
    static std::string makeModelOf(const std::string& manufacturer);                  // second word
    static std::string numberText(double n);                                          // 3, -1, 2.5
    static std::string boolText(bool b) { return b ? "true" : "false"; }

private:
    enum class Outcome { COMPLETED, IO_ERROR, SECURITY_ERROR };
    static Outcome outcomeOf(const rt::HttpResponse& r);

    void onAdvertisingId(const std::string& id);
    void startSession();
    void onSessionDone(const rt::HttpResponse& r, const OfflineDataLog& record);
    void onEventDone(const rt::HttpResponse& r, const OfflineDataLog& record);

    // The offline queue.
    void loadQueue();
    void writeQueue();
    void queueRecord(const OfflineDataLog& record);
    void checkForOfflineLogs();
    void pushLog(size_t index, const nlohmann::json& entry, const OfflineDataLog& record, const std::string& path);
    void onReplayDone(const rt::HttpResponse& r, size_t index, const nlohmann::json& entry);

    void replayNext();
    // Sends a live request; done runs with its queue record unless the request was saved at quit.
    void post(const char* path, const OfflineDataLog::Fields& fields,
              std::function<void(const rt::HttpResponse&, const OfflineDataLog&)> done);
    void saveUnanswered();
    bool trimQueue();  // true when entries were dropped
    void setAsideEntry(size_t index);
    bool enabled() const { return !base_.empty(); }
    OfflineDataLog::Fields headers() const;
    rt::HttpRequest request(const std::string& url, const OfflineDataLog::Fields& fields) const;

    std::string base_;  // the analytics address of this launch; empty: disabled
    std::unique_ptr<LocallyStoredData> store_;
    std::unique_ptr<Debug> log_;
    std::vector<nlohmann::json> local_data_;  // stored record texts, oldest first; kept as read
    std::string timeStamp_;
    rt::LocalTime launch_{};
    std::string sessionId_;
    std::string gameVersion_;
    Session session_ = Session::WAITING_FOR_ID;
    bool replayDone_ = false;
    bool replayInFlight_ = false;
    std::map<std::uint64_t, OfflineDataLog> unanswered_;  // live requests, in sending order
    std::uint64_t lastRequestId_ = 0;
};
