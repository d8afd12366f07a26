#include "analytics/ZefAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "comms/LocallyStoredData.h"
#include "runtime/Runtime.h"
#include "utils/debug/Debug.h"

namespace {

// The analytics address as set, without trailing slashes; empty when unset or not usable.
std::string analyticsBase(std::string& problem) {
    std::string base = rt::setting("analytics_base_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) {
        problem = "ZefAnalytics: no analytics address set; analytics sends and queues nothing";
        return {};
    }
    if (!rt::Http::allowedUrl(base) || base.find_first_of("?#") != std::string::npos ||
        base.find("://") == std::string::npos) {
        problem =
            "ZefAnalytics: the analytics address is not an http or https address; "
            "analytics sends and queues nothing";
        return {};
    }
    return base;
}

// The known request path of a stored entry: a path, or (in older entries) a whole address; else empty.
std::string knownPathOf(const std::string& url) {
    std::string path = url;
    auto scheme = url.find("://");
    if (scheme != std::string::npos) {
        // The three characters skipped are the :// itself, whose slashes would otherwise be found.
        // An address with no path after the host counts as unknown.
        auto slash = url.find('/', scheme + 3);
        if (slash == std::string::npos) return {};
        path = url.substr(slash);
    }
    // An exact match: a stored path with anything added counts as unknown, and replayNext sets its
    // entry aside.
    if (path == ZefAnalytics::SESSION_START_PATH || path == ZefAnalytics::EVENTS_PATH) return path;
    return {};
}

}  // namespace

ZefAnalytics::ZefAnalytics() : log_(std::make_unique<Debug>("ZefAnalytics", false)) {
    auto& runtime = rt::Runtime::get();

    // The launch time: the time stamp of every request of this launch.
    launch_ = rt::localTimeOf(rt::wallTimeMs());
    timeStamp_ = timeStampOf(launch_);
    store_ = std::make_unique<LocallyStoredData>(QUEUE_STORE);

    std::string problem;
    base_ = analyticsBase(problem);
    if (!problem.empty()) rt::log(problem);

    gameVersion_ = rt::setting("app_version");
    if (gameVersion_.empty() && runtime.platform().device) gameVersion_ = runtime.platform().device->appVersion();

    auto* ids = runtime.platform().deviceId.get();
    if (ids) {
        user_code = ids->deviceId();
        // The answer always comes on a later turn, after the queue has been loaded.
        rt::OwnerWatch watch(this);
        // The callback holds a watch because the answer may come after this object is gone.
        ids->advertisingId([this, watch](const std::string& id, bool) {
            if (!watch.alive()) return;
            rt::scheduler().post([this, id] { onAdvertisingId(id); }, this);
        });
    } else {
        session_ = Session::NO_ID;
    }
    loadQueue();
}

ZefAnalytics::~ZefAnalytics() { saveUnanswered(); }

// ---- Wire forms -----------------------------------------------------------------------

std::string ZefAnalytics::timeStampOf(const rt::LocalTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%d:%d", t.day, t.month, t.year, t.hour, t.minute, t.second);
    return buf;
}

std::string ZefAnalytics::sessionIdOf(const rt::LocalTime& t, const std::string& adId) {
    char buf[64];
    // The parts run together without padding, so day 1 of month 12 and day 11 of month 2 both
    // begin 112; the text cannot be split back into its parts.
    std::snprintf(buf, sizeof buf, "%d%d%d%d%d%d", t.day, t.month, t.year, t.hour, t.minute, t.second);
    return buf + adId;
}

std::string ZefAnalytics::makeModelOf(const std::string& manufacturer) {
    // Returns the second word: "One Two Three" gives Two, and a single word gives an empty text.
    auto first = manufacturer.find(' ');
    if (first == std::string::npos) return {};
    auto second = manufacturer.find(' ', first + 1);
    return manufacturer.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string ZefAnalytics::numberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // Below 1e15 a whole double fits long long exactly and prints without point or exponent, 3.0
    // as 3.
    if (n == std::floor(n) && std::fabs(n) < 1e15) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
        return buf;
    }
    // Takes the fewest digits, from 15 up, that read back as the same double: 0.1 stops at 15,
    // while 0.1 + 0.2 needs 17, which is enough for any double.
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, n);
        if (std::strtod(buf, nullptr) == n) break;
    }
    return buf;
}

// ---- Requests -------------------------------------------------------------------------

ZefAnalytics::Outcome ZefAnalytics::outcomeOf(const rt::HttpResponse& r) {
    if (r.ok()) return Outcome::COMPLETED;
    // Only a request without an answer can be a security error; a status such as 404 is an
    // IO_ERROR. The difference decides whether onEventDone queues the event or drops it.
    if (!r.completed && r.securityError) return Outcome::SECURITY_ERROR;
    // Any other status, a timeout, a refused or broken connection.
    return Outcome::IO_ERROR;
}

OfflineDataLog::Fields ZefAnalytics::headers() const {
    // Read anew on each call, so a changed key applies from the next request.
    return {{"Content-Type", CONTENT_TYPE}, {OfflineDataLog::AUTHORIZATION, "key=" + rt::setting("analytics_api_key")}};
}

rt::HttpRequest ZefAnalytics::request(const std::string& url, const OfflineDataLog::Fields& fields) const {
    rt::HttpRequest req;
    req.url = url;
    req.headers = headers();
    req.fields = fields;
    req.contentType = CONTENT_TYPE;
    req.timeoutMs = requestTimeoutMs;
    return req;
}

void ZefAnalytics::onAdvertisingId(const std::string& id) {
    if (session_ != Session::WAITING_FOR_ID) return;  // only the first answer counts
    if (id.empty()) {
        log_->show("no advertising id: no session this launch");
        session_ = Session::NO_ID;
        return;
    }
    uniqueID = id;
    // Built from the launch time, not the current time, so it agrees with timeStamp_ however late
    // the id comes.
    sessionId_ = sessionIdOf(launch_, id);
    startSession();
}

void ZefAnalytics::startSession() {
    if (!enabled()) {
        session_ = Session::DISABLED;
        return;
    }
    auto& device = rt::Runtime::get().platform().device;
    OfflineDataLog::Fields fields = {
        {"time_stamp", timeStamp_},
        {"device_id", uniqueID},
        {"session_id", sessionId_},
        {"user_code", user_code},
        {"country", ""},
        {"city", ""},
        {"make_model", device ? makeModelOf(device->manufacturer()) : ""},
        {"language", device ? device->language() : ""},
        {"os_version", device ? device->osName() : ""},
        {"game_id", rt::setting("store_app_id")},
        {"game_version", gameVersion_},
        {"source_of_acquisition", ""},
        {"os", OS_NAME},
    };
    // Set before the post so that it cannot overwrite STARTED or FAILED from onSessionDone,
    // however early the answer comes.
    session_ = Session::REQUESTED;
    post(SESSION_START_PATH, fields,
         [this](const rt::HttpResponse& r, const OfflineDataLog& record) { onSessionDone(r, record); });
}

void ZefAnalytics::post(const char* path, const OfflineDataLog::Fields& fields,
                        std::function<void(const rt::HttpResponse&, const OfflineDataLog&)> done) {
    std::uint64_t id = ++lastRequestId_;
    // Entered before the request goes out, so that an answer finds it and saveUnanswered misses
    // nothing. The id tells apart requests with equal content.
    unanswered_.emplace(id, OfflineDataLog(headers(), fields, path));  // stored with its path alone
    rt::Runtime::get().http().post(
        request(base_ + path, fields),
        [this, id, done = std::move(done)](const rt::HttpResponse& r) {
            auto it = unanswered_.find(id);
            // Already moved to the queue by saveUnanswered; handling it again could queue it
            // twice.
            if (it == unanswered_.end()) return;
            OfflineDataLog answered = std::move(it->second);
            // Removed before done runs, because onSessionDone posts further requests, which change
            // this map.
            unanswered_.erase(it);
            done(r, answered);
        },
        this);
}

void ZefAnalytics::saveUnanswered() {
    if (unanswered_.empty() || !rt::Runtime::exists()) return;
    size_t n = unanswered_.size();
    // These join as the newest entries. One that reached the server but was not yet answered is
    // kept as well, so it can arrive twice.
    for (const auto& [id, record] : unanswered_) local_data_.emplace_back(record.toStoredText());
    unanswered_.clear();
    trimQueue();
    writeQueue();
    rt::log("ZefAnalytics: " + std::to_string(n) + " unanswered request(s) kept in the offline queue at quit");
}

void ZefAnalytics::onSessionDone(const rt::HttpResponse& r, const OfflineDataLog& record) {
    if (outcomeOf(r) == Outcome::COMPLETED) {
        session_ = Session::STARTED;
        sendGameLaunch();
        checkForOfflineLogs();
        return;
    }
    log_->show("session start failed: " + (r.completed ? "status " + std::to_string(r.status) : r.error));
    session_ = Session::FAILED;
    // Queued after any failure, a security error included, unlike events. The replay is not
    // started here, so older entries wait.
    queueRecord(record);
}

void ZefAnalytics::sendEvent(const std::string& eventName, const std::vector<std::string>& params) {
    if (!enabled()) return;
    OfflineDataLog::Fields fields;
    fields.reserve(PARAM_COUNT + 7);
    fields.emplace_back("event_name", eventName);
    // Every event carries the full row of parameters, short lists filled with empty text; params
    // beyond PARAM_COUNT are left out.
    for (int i = 0; i < PARAM_COUNT; ++i)
        fields.emplace_back("param" + std::to_string(i + 1), i < static_cast<int>(params.size()) ? params[i] : "");
    fields.emplace_back("time_stamp", timeStamp_);
    fields.emplace_back("device_id", uniqueID);
    fields.emplace_back("session_id", sessionId_);
    fields.emplace_back("user_code", user_code);
    fields.emplace_back("game_id", GAME_NAME);
    fields.emplace_back("game_version", gameVersion_);
    post(EVENTS_PATH, fields,
         [this](const rt::HttpResponse& r, const OfflineDataLog& record) { onEventDone(r, record); });
}

void ZefAnalytics::onEventDone(const rt::HttpResponse& r, const OfflineDataLog& record) {
    switch (outcomeOf(r)) {
    case Outcome::COMPLETED: return;
    case Outcome::IO_ERROR: queueRecord(record); return;
    case Outcome::SECURITY_ERROR: log_->show("event dropped after a security error: " + r.error); return;
    }
}

// ---- Send operations ------------------------------------------------------------------

void ZefAnalytics::sendGameInstallEvent() { sendEvent("GAMEINSTALL"); }
void ZefAnalytics::sendGameLaunch() { sendEvent("GAMELAUNCH"); }
void ZefAnalytics::sendMainMenuNavigation(const std::string& navigate_to) { sendEvent("Main_Menu_Nav", {navigate_to}); }
void ZefAnalytics::sendEpisodeStart(double episode_number, double taps_given) {
    sendEvent("Episode_start", {numberText(episode_number), "", "", numberText(taps_given)});
}
void ZefAnalytics::sendLevelStart(double episode_number, double level_number, double taps_available) {
    sendEvent("Level_Start", {numberText(episode_number), numberText(level_number), "", numberText(taps_available)});
}
void ZefAnalytics::sendLevelComplete(double episode_number, double level_number, double taps_available, bool result,
                                     double remaining_hints) {
    sendEvent("Level_Complete", {numberText(episode_number), numberText(level_number), "", numberText(taps_available),
                                 "", "", "", "", "", "", "", "", boolText(result), "", numberText(remaining_hints)});
}
void ZefAnalytics::sendEpisodeComplete(double episode_number, double taps_available) {
    sendEvent("Episode_Complete", {numberText(episode_number), "", "", numberText(taps_available)});
}
void ZefAnalytics::sendEpisodeCompleteWith(double episode_number, const std::string& withOption) {
    sendEvent("Episode_Complete_With", {numberText(episode_number), withOption});
}
void ZefAnalytics::sendToyFound(double episode_number, double level_number, const std::string& toy_name) {
    sendEvent("Toy_Found", {numberText(episode_number), numberText(level_number), toy_name});
}
void ZefAnalytics::sendHintsEarned(double hints_earned, double hints_after_earning) {
    sendEvent("Hints", {"Earned", "Rewarded_Ad", "", "", "Hints", "", "", "", "", "", "", "", "",
                        numberText(hints_earned), numberText(hints_after_earning)});
}
void ZefAnalytics::sendHintsSpent(double episode_number, double level_number, double hints_subtracted,
                                  double hints_after_substraction) {
    sendEvent("Hints", {"Spend", numberText(episode_number), numberText(level_number), "", "Hints", "", "", "", "", "",
                        "", "", "", numberText(hints_subtracted), numberText(hints_after_substraction)});
}

// ---- The offline queue ----------------------------------------------------------------

void ZefAnalytics::loadQueue() {
    local_data_.clear();
    nlohmann::json stored = store_->read(LocallyStoredData::KEY_VALUE, QUEUE_KEY);
    if (stored.is_null()) return;
    if (stored.is_array()) {
        for (auto& entry : stored) local_data_.push_back(std::move(entry));
        // Written back only when something was cut; otherwise the store already holds this list.
        if (trimQueue()) writeQueue();
        return;
    }
    // Not a list: kept as the oldest entry, so that nothing is lost.
    rt::log("ZefAnalytics: the stored offline queue is not a list; it is kept as one unreadable entry");
    local_data_.push_back(std::move(stored));
}

void ZefAnalytics::writeQueue() { store_->write(QUEUE_KEY, nlohmann::json(local_data_), LocallyStoredData::KEY_VALUE); }

bool ZefAnalytics::trimQueue() {
    if (local_data_.size() <= MAX_QUEUE) return false;
    size_t drop = local_data_.size() - MAX_QUEUE;
    // Cuts from the front, where the oldest are: three over the limit drops the first three.
    // Entries behind them move to lower indexes, which onReplayDone must cope with.
    local_data_.erase(local_data_.begin(), local_data_.begin() + static_cast<std::ptrdiff_t>(drop));
    rt::log("ZefAnalytics: the offline queue keeps the newest " + std::to_string(MAX_QUEUE) + " requests; dropped " +
            std::to_string(drop) + " older one(s)");
    return true;
}

void ZefAnalytics::setAsideEntry(size_t index) {
    nlohmann::json broken = store_->read(LocallyStoredData::KEY_VALUE, BROKEN_KEY);
    if (!broken.is_array()) broken = nlohmann::json::array();
    broken.push_back(local_data_[index]);
    if (broken.size() > MAX_QUEUE) broken.erase(broken.begin());
    local_data_.erase(local_data_.begin() + static_cast<std::ptrdiff_t>(index));
    // Stored under BROKEN_KEY before the queue loses it, so a stop between the two writes leaves
    // it twice rather than nowhere.
    store_->write(BROKEN_KEY, broken, LocallyStoredData::KEY_VALUE);
    writeQueue();
    rt::log(std::string("ZefAnalytics: an offline entry cannot be read; set aside in '") + BROKEN_KEY +
            "', the replay goes on");
}

std::vector<std::string> ZefAnalytics::offlineQueue() const {
    std::vector<std::string> out;
    out.reserve(local_data_.size());
    for (const auto& e : local_data_) out.push_back(e.is_string() ? e.get<std::string>() : e.dump());
    return out;
}

void ZefAnalytics::queueRecord(const OfflineDataLog& record) {
    local_data_.emplace_back(record.toStoredText());
    trimQueue();
    writeQueue();
}

void ZefAnalytics::checkForOfflineLogs() {
    if (replayDone_) return;  // once per launch
    replayDone_ = true;
    replayNext();
}

void ZefAnalytics::replayNext() {
    replayInFlight_ = false;
    while (!local_data_.empty()) {
        // Newest first. The loop ends because each turn either sends a request and returns or
        // takes one entry out of the queue.
        size_t index = local_data_.size() - 1;
        const nlohmann::json& entry = local_data_[index];
        std::optional<OfflineDataLog> record;
        std::string path;
        if (entry.is_string()) record = OfflineDataLog::fromStoredText(entry.get<std::string>());
        if (record) path = knownPathOf(record->url);
        if (record && !path.empty()) {
            pushLog(index, entry, *record, path);
            return;
        }
        setAsideEntry(index);
    }
}

void ZefAnalytics::pushLog(size_t index, const nlohmann::json& entry, const OfflineDataLog& record,
                           const std::string& path) {
    replayInFlight_ = true;
    // Sent again to this launch's address with its known path and the current key.
    rt::Runtime::get().http().post(
        request(base_ + path, record.variables),
        [this, index, entry](const rt::HttpResponse& r) { onReplayDone(r, index, entry); }, this);
}

void ZefAnalytics::onReplayDone(const rt::HttpResponse& r, size_t index, const nlohmann::json& entry) {
    if (outcomeOf(r) != Outcome::COMPLETED) {
        log_->show("an offline entry was not delivered; the replay stops");
        // The entry was not taken out, so it is still queued; replayDone_ stays set, so no second
        // replay starts in this launch.
        replayInFlight_ = false;
        return;
    }
    // Only appends happen while a replay is in flight, so the entry keeps its place.
    if (index < local_data_.size() && local_data_[index] == entry) {
        local_data_.erase(local_data_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
        // A full queue trimmed by queueRecord during the flight shifts the entry down, say from
        // index 9 to 8, so it is looked up by value from the newest end. If the trim cut it,
        // nothing is removed.
        auto it = std::find(local_data_.rbegin(), local_data_.rend(), entry);
        // base() of a reverse iterator points one past its element, hence the step on before it.
        if (it != local_data_.rend()) local_data_.erase(std::next(it).base());
    }
    // Saved before the next send, so a delivered entry does not go out again next launch.
    writeQueue();
    replayNext();
}
