#pragma once
// Local notifications on the desktop: kept as the simulated platform keeps them, and shown
// through the desktop's notification service when one falls due while the game is in the background.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Platform.h"
#include "runtime/Scheduler.h"

namespace rt {

// One notification as the desktop service shows it.
struct DesktopNotice {
    struct Action {
        std::string identifier;
        std::string label;
        std::string icon;  // themed icon name; empty: none
    };
    std::string appName;
    std::string appIcon;  // themed icon name or file path
    std::string summary;
    std::string body;
    std::vector<Action> actions;  // the first, "default", is selecting the notification itself
    int urgency = 1;              // 0 low, 1 normal, 2 critical
    bool resident = false;        // stays after an action was invoked
    std::string desktopEntry;
};

// The desktop's notification service. Calls never block: answers arrive through pump().
class NotificationService {
public:
    static constexpr const char* DEFAULT_ACTION = "default";
    struct Listener {
        std::function<void(int handle, const std::string& action)> invoked;
        std::function<void(int handle)> closed;
        std::function<void(const std::string& why)> missing;  // nothing is shown from then on
    };
    virtual ~NotificationService() = default;
    virtual int show(const DesktopNotice& n) = 0;  // a handle of ours
    virtual void close(int handle) = 0;
    virtual void pump(const Listener& to) = 0;
};

// The freedesktop notification service on the session bus; null (with the reason) without a bus.
std::unique_ptr<NotificationService> sessionBusNotifications(std::string* why);

class DesktopNotifications : public SimulatedNotifications {
public:
    static constexpr std::int64_t POLL_MS = 250;
    static constexpr const char* APP_NAME = "Cat Game";
    static constexpr const char* APP_ICON = "catgame";
    static constexpr const char* RECORDED_ONLY = "notifications: no desktop notification service";

    // service null: nothing is shown. raiseWindow brings the game's window to the front.
    DesktopNotifications(std::unique_ptr<NotificationService> service, std::function<void()> raiseWindow,
                         std::string whyMissing = "");
    ~DesktopNotifications() override;
    // The session bus service for the desktop window.
    static std::unique_ptr<DesktopNotifications> forWindow(std::function<void()> raiseWindow);

    void schedule(const LocalNotificationSpec& n) override;
    void cancel(const std::string& code) override;
    void cancelAll() override;

    // Shows what fell due and hands on the service's answers; runs on its own timer.
    void poll();
    void setRaiseWindow(std::function<void()> fn) { raise_ = std::move(fn); }
    size_t waiting() const { return waiting_.size(); }

private:
    DesktopNotice notice(const LocalNotificationSpec& n) const;
    void invoked(int handle, const std::string& action);
    void serviceMissing(const std::string& why);
    void arm();

    std::unique_ptr<NotificationService> service_;
    std::function<void()> raise_;
    std::vector<LocalNotificationSpec> waiting_;  // scheduled, not yet due
    std::map<int, LocalNotificationSpec> shown_;  // by service handle
    Scheduler* scheduler_;
    TimerId timer_ = 0;
    bool loggedMissing_ = false;
};

}  // namespace rt
