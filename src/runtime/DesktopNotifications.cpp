#include "runtime/DesktopNotifications.h"

#include <algorithm>
#include <set>

#include <dbus/dbus.h>

#include "runtime/Runtime.h"

namespace rt {

// ---- The freedesktop notification service over libdbus ---------------------------------------

namespace {

constexpr const char* BUS_NAME = "org.freedesktop.Notifications";
constexpr const char* OBJECT_PATH = "/org/freedesktop/Notifications";
constexpr const char* INTERFACE = "org.freedesktop.Notifications";

// The result is built in one pass over the input, so the ampersand that begins an inserted entity
// is not itself escaped again.
std::string escapeMarkup(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// libdbus wants the address of the char pointer, not the pointer itself. It copies the text into
// the message, so s need only live through this call.
void appendString(DBusMessageIter* it, const std::string& s) {
    const char* p = s.c_str();
    dbus_message_iter_append_basic(it, DBUS_TYPE_STRING, &p);
}

// Writes one key and variant pair into an open dictionary. Containers close in the reverse order
// of opening, because a parent iterator must not be used while its child is open. The type, sig
// and T have to agree, since libdbus reads the value through its address: a boolean must come as
// the four-byte dbus_bool_t, not as a C++ bool.
template <class T> void appendHint(DBusMessageIter* dict, const char* key, int type, const char* sig, T value) {
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, sig, &variant);
    dbus_message_iter_append_basic(&variant, type, &value);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(dict, &entry);
}

class BusNotificationService : public NotificationService {
public:
    // Takes over the private connection. The capabilities are asked for at once but arrive through
    // pump(); a notice shown before that goes out with caps_ empty, so with an unescaped body and
    // plain identifiers as action keys.
    explicit BusNotificationService(DBusConnection* c) : conn_(c) {
        DBusMessage* m = call("GetCapabilities");
        if (m) capabilitiesSerial_ = send(m);
    }
    // libdbus requires a private connection to be closed before its last reference is dropped.
    ~BusNotificationService() override {
        dbus_connection_close(conn_);
        dbus_connection_unref(conn_);
    }

    int show(const DesktopNotice& n) override {
        int handle = next_++;
        DBusMessage* m = call("Notify");
        // Null means libdbus ran out of memory. The caller still gets a handle, but no reply will
        // ever tie it to an id.
        if (!m) return handle;
        DBusMessageIter it, arr, dict;
        dbus_message_iter_init_append(m, &it);
        // The arguments of Notify are positional, so these appends must keep their order: name,
        // replaced id, icon, summary, body, actions, hints, expiry.
        appendString(&it, n.appName);
        // Zero replaces nothing and asks for a new notification.
        dbus_uint32_t replaces = 0;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces);
        appendString(&it, n.appIcon);
        appendString(&it, n.summary);
        // A service without markup shows the body literally, where escaped characters would appear
        // as entities.
        appendString(&it, caps_.count("body-markup") ? escapeMarkup(n.body) : n.body);
        // Where the service draws icons for actions, an action's key is its icon's name.
        bool iconKeys = caps_.count("action-icons") > 0;
        // Maps what the service will send back to the identifier the game knows. With icon keys,
        // an action "more" with the icon "dialog-information" is sent as "dialog-information" and
        // found again here.
        std::map<std::string, std::string> keys;
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &arr);
        for (const auto& a : n.actions) {
            std::string key = iconKeys && !a.icon.empty() ? a.icon : a.identifier;
            keys[key] = a.identifier;
            // The array is flat: keys and labels alternate.
            appendString(&arr, key);
            appendString(&arr, a.label);
        }
        dbus_message_iter_close_container(&it, &arr);
        dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &dict);
        appendHint(&dict, "urgency", DBUS_TYPE_BYTE, "y", static_cast<unsigned char>(n.urgency));
        appendHint(&dict, "resident", DBUS_TYPE_BOOLEAN, "b", static_cast<dbus_bool_t>(n.resident));
        if (iconKeys) appendHint(&dict, "action-icons", DBUS_TYPE_BOOLEAN, "b", static_cast<dbus_bool_t>(true));
        if (!n.desktopEntry.empty()) appendHint(&dict, "desktop-entry", DBUS_TYPE_STRING, "s", n.desktopEntry.c_str());
        dbus_message_iter_close_container(&it, &dict);
        // Minus one leaves the display time to the service.
        dbus_int32_t expire = -1;
        dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &expire);
        // The reply quotes the serial of this call, which is the only link between the coming id
        // and our handle.
        notifySerials_[send(m)] = handle;
        keys_[handle] = std::move(keys);
        return handle;
    }

    // Works before and after the id is known. Without an id the wish is kept in closeWhenKnown_,
    // and handle() calls this again when the reply brings one.
    void close(int handle) override {
        // With its keys gone, an action still under way for this handle is dropped in handle().
        keys_.erase(handle);
        for (auto& [id, h] : ids_) {
            if (h != handle) continue;
            DBusMessage* m = call("CloseNotification");
            if (m) {
                dbus_message_append_args(m, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                send(m);
            }
            ids_.erase(id);
            // The loop must end here, as its iterator stood on the erased entry.
            return;
        }
        closeWhenKnown_.insert(handle);  // its id is still on the way
    }

    // The zero timeout moves only the bytes that are ready, which also sends what send() queued.
    // All complete messages are then handled in order of arrival. On a closed connection the
    // service is reported missing and no message is handled.
    void pump(const Listener& to) override {
        if (!dbus_connection_read_write(conn_, 0) || !dbus_connection_get_is_connected(conn_)) {
            missing(to, "the session bus closed the connection");
            return;
        }
        while (DBusMessage* m = dbus_connection_pop_message(conn_)) {
            handle(m, to);
            // Popping passes a reference to us, so each message is released once handled.
            dbus_message_unref(m);
        }
    }

private:
    DBusMessage* call(const char* method) {
        return dbus_message_new_method_call(BUS_NAME, OBJECT_PATH, INTERFACE, method);
    }
    // Queues m and gives up our reference, so a caller must not touch m afterwards. The serial
    // stays 0, which no message ever carries, if queueing fails.
    dbus_uint32_t send(DBusMessage* m) {
        dbus_uint32_t serial = 0;
        dbus_connection_send(conn_, m, &serial);
        dbus_message_unref(m);
        return serial;
    }
    // Reports at most once, even when several outstanding calls fail for the same cause.
    void missing(const Listener& to, const std::string& why) {
        if (gone_) return;
        gone_ = true;
        if (to.missing) to.missing(why);
    }

    void handle(DBusMessage* m, const Listener& to) {
        int type = dbus_message_get_type(m);
        dbus_uint32_t replyTo = dbus_message_get_reply_serial(m);
        if (type == DBUS_MESSAGE_TYPE_ERROR) {
            const char* name = dbus_message_get_error_name(m);
            std::string why = name ? name : "an error";
            if (replyTo == capabilitiesSerial_ || notifySerials_.count(replyTo)) missing(to, why);
            notifySerials_.erase(replyTo);
            return;
        }
        if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
            if (replyTo == capabilitiesSerial_) readCapabilities(m);
            auto it = notifySerials_.find(replyTo);
            if (it == notifySerials_.end()) return;
            int handle = it->second;
            notifySerials_.erase(it);
            dbus_uint32_t id = 0;
            if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID)) return;
            ids_[id] = handle;
            if (closeWhenKnown_.erase(handle)) close(handle);
            return;
        }
        if (type != DBUS_MESSAGE_TYPE_SIGNAL) return;
        dbus_uint32_t id = 0;
        if (dbus_message_is_signal(m, INTERFACE, "ActionInvoked")) {
            const char* key = nullptr;
            if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID))
                return;
            auto h = ids_.find(id);
            if (h == ids_.end()) return;  // not one of ours
            auto k = keys_.find(h->second);
            if (k == keys_.end()) return;
            auto action = k->second.find(key);
            if (action == k->second.end() || !to.invoked) return;
            const std::string identifier = action->second;  // the listener may close it
            to.invoked(h->second, identifier);
        } else if (dbus_message_is_signal(m, INTERFACE, "NotificationClosed")) {
            dbus_uint32_t reason = 0;
            if (!dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &id, DBUS_TYPE_UINT32, &reason, DBUS_TYPE_INVALID))
                return;
            auto h = ids_.find(id);
            if (h == ids_.end()) return;
            int handle = h->second;
            ids_.erase(h);
            keys_.erase(handle);
            if (to.closed) to.closed(handle);
        }
    }

    // Expects a single array of strings. Any other reply leaves caps_ as it was, so the optional
    // features stay off.
    void readCapabilities(DBusMessage* m) {
        DBusMessageIter it, arr;
        if (!dbus_message_iter_init(m, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY) return;
        dbus_message_iter_recurse(&it, &arr);
        // Past the last element the type reads as invalid, which also ends the loop for an empty
        // array.
        while (dbus_message_iter_get_arg_type(&arr) == DBUS_TYPE_STRING) {
            const char* c = nullptr;
            dbus_message_iter_get_basic(&arr, &c);
            caps_.insert(c);
            dbus_message_iter_next(&arr);
        }
    }

    DBusConnection* conn_;
    int next_ = 1;
    bool gone_ = false;
    dbus_uint32_t capabilitiesSerial_ = 0;
    std::set<std::string> caps_;
    std::map<dbus_uint32_t, int> notifySerials_;              // Notify calls waiting for their id
    std::map<dbus_uint32_t, int> ids_;                        // service id -> handle
    std::map<int, std::map<std::string, std::string>> keys_;  // handle -> action key -> identifier
    // Handles closed before the service told their id.
    std::set<int> closeWhenKnown_;
};

}  // namespace

// The connection is private so that closing it cannot affect another user of the bus in this
// process. On failure the reason goes to why, if given, and the result is null.
std::unique_ptr<NotificationService> sessionBusNotifications(std::string* why) {
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* c = dbus_bus_get_private(DBUS_BUS_SESSION, &err);
    if (c) {
        // libdbus otherwise ends the whole process when the bus goes away.
        dbus_connection_set_exit_on_disconnect(c, FALSE);
        // Only the service itself may report actions.
        std::string rule = std::string("type='signal',sender='") + BUS_NAME + "',path='" + OBJECT_PATH +
                           "',interface='" + INTERFACE + "'";
        // Given an error argument, this call waits for the bus to answer, so a refused rule is
        // caught by the check below together with a failed connection.
        dbus_bus_add_match(c, rule.c_str(), &err);
    }
    if (dbus_error_is_set(&err)) {
        if (why) *why = err.message ? err.message : "no session bus";
        dbus_error_free(&err);
        // The connection exists here when only the match rule failed.
        if (c) {
            dbus_connection_close(c);
            dbus_connection_unref(c);
        }
        return nullptr;
    }
    return std::make_unique<BusNotificationService>(c);
}

// ---- Scheduling and showing ----------------------------------------------------------------

DesktopNotifications::DesktopNotifications(std::unique_ptr<NotificationService> service,
                                           std::function<void()> raiseWindow, std::string whyMissing)
    : service_(std::move(service)), raise_(std::move(raiseWindow)), scheduler_(&Runtime::get().scheduler()) {
    if (!service_) serviceMissing(whyMissing.empty() ? "none given" : whyMissing);
    arm();
}

// The timer's callback holds a plain this, so it must not outlive the object.
DesktopNotifications::~DesktopNotifications() { scheduler_->clearTimeout(timer_); }

std::unique_ptr<DesktopNotifications> DesktopNotifications::forWindow(std::function<void()> raiseWindow) {
    std::string why;
    auto service = sessionBusNotifications(&why);
    return std::make_unique<DesktopNotifications>(std::move(service), std::move(raiseWindow), why);
}

// A code waits at most once: scheduling it again replaces the earlier entry, while a notice
// already shown under that code stays up.
void DesktopNotifications::schedule(const LocalNotificationSpec& n) {
    SimulatedNotifications::schedule(n);
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const LocalNotificationSpec& w) { return w.code == n.code; }),
                   waiting_.end());
    waiting_.push_back(n);
}

// Several shown notices can share a code, as it may be scheduled again after each showing, so the
// whole of shown_ is searched.
void DesktopNotifications::cancel(const std::string& code) {
    SimulatedNotifications::cancel(code);
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                  [&](const LocalNotificationSpec& w) { return w.code == code; }),
                   waiting_.end());
    for (auto it = shown_.begin(); it != shown_.end();) {
        if (it->second.code != code) {
            ++it;
            continue;
        }
        if (service_) service_->close(it->first);
        it = shown_.erase(it);
    }
}

// The codes are copied first because cancel() erases from both containers while it runs.
void DesktopNotifications::cancelAll() {
    std::vector<std::string> codes;
    for (const auto& w : waiting_) codes.push_back(w.code);
    for (const auto& [h, s] : shown_) codes.push_back(s.code);
    for (const auto& c : codes) cancel(c);
    SimulatedNotifications::cancelAll();
}

// The timer fires once; poll() arms the next round at its end.
void DesktopNotifications::arm() {
    timer_ = scheduler_->setTimeout([this] { poll(); }, POLL_MS, this);
}

// Clearing the timer first matters when this is called directly: the pending timeout and the one
// armed below would otherwise both keep running.
void DesktopNotifications::poll() {
    scheduler_->clearTimeout(timer_);
    if (service_) {
        NotificationService::Listener to;
        to.invoked = [this](int h, const std::string& action) { invoked(h, action); };
        to.closed = [this](int h) { shown_.erase(h); };
        bool gone = false;
        to.missing = [&](const std::string& why) {
            serviceMissing(why);
            gone = true;
        };
        service_->pump(to);
        // Not done in the callback, since that runs inside this very object's pump().
        if (gone) service_.reset();
    }
    std::int64_t now = wallTimeMs();
    bool foreground = Runtime::get().app().active();
    std::vector<LocalNotificationSpec> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->fireTimeMs > now) {
            ++it;
            continue;
        }
        // Taken out whether or not it is shown, so a notice held back in the foreground does not
        // turn up later.
        due.push_back(*it);
        it = waiting_.erase(it);
    }
    for (const auto& n : due) {
        if (foreground && !n.showInForeground) continue;  // the game is in front: not shown
        if (service_) shown_[service_->show(notice(n))] = n;
    }
    arm();
}

DesktopNotice DesktopNotifications::notice(const LocalNotificationSpec& n) const {
    DesktopNotice d;
    d.appName = APP_NAME;
    d.appIcon = APP_ICON;  // the app's own notification icon
    d.summary = n.title;
    d.body = n.body;
    d.actions.push_back({NotificationService::DEFAULT_ACTION, "Open", ""});
    if (const NotificationCategory* c = category(n.category)) {
        for (const auto& a : c->actions)
            d.actions.push_back(
                {a.identifier, a.title, a.icon == NotificationAction::INFO_ICON ? "dialog-information" : a.icon});
    }
    d.urgency = n.priority == "low" || n.priority == "min" ? 0 : n.priority == "max" ? 2 : 1;
    d.resident = !n.cancelOnSelect;
    d.desktopEntry = APP_ICON;
    return d;
}

// Runs inside the service's pump(), so service_ is still set: poll() drops it only afterwards. An
// answer for a notice no longer in shown_ is ignored.
void DesktopNotifications::invoked(int handle, const std::string& action) {
    auto it = shown_.find(handle);
    if (it == shown_.end()) return;
    // A copy, because the entry may be erased before its code is sent on.
    LocalNotificationSpec n = it->second;
    // Selecting the notice itself brings the game forward. A category action of the same
    // identifier overrides this with its own background flag, and an unknown action leaves the
    // window where it is.
    bool toFront = action == NotificationService::DEFAULT_ACTION;
    if (const NotificationCategory* c = category(n.category)) {
        for (const auto& a : c->actions)
            if (a.identifier == action) toFront = !a.background;
    }
    if (n.cancelOnSelect) {
        service_->close(handle);
        shown_.erase(it);
    }
    if (toFront && raise_) raise_();
    DataEvent e(SELECTED, n.code);
    dispatchEvent(e);
}

// Logs the first reason only, whether it comes from the constructor or from a later pump.
void DesktopNotifications::serviceMissing(const std::string& why) {
    if (loggedMissing_) return;
    loggedMissing_ = true;
    log(std::string(RECORDED_ONLY) + " (" + why + "); notifications are recorded only");
}

}  // namespace rt
