#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/Event.h"

namespace rt {
class Notifications;
}
class Debug;

// The game's layer over the platform's local notifications: asks for them at start,
// schedules the next-life notification and clears the app badge.
class LocalNotification : public rt::EventDispatcher {
public:
    static constexpr const char* NOTIFICATION_CODE = "NOTIFICATION_CODE_001";
    static constexpr const char* NOTIFICATION_SUBSCRIBED = "Notification_Subscribed";
    static constexpr const char* ICON = "ic_stat_pushnotification";
    static constexpr const char* CATEGORY = "category";
    static constexpr const char* OK_ACTION = "okAction";

    LocalNotification();
    ~LocalNotification() override;

    // Schedules the notification under NOTIFICATION_CODE; notificationTime in ms since 1970.
    void sendNotification(const std::string& title, const std::string& body, std::int64_t notificationTime);
    void removeAppBadge();

    bool supported() const { return manager_ != nullptr; }
    bool subscribed() const { return subscribed_; }

private:
    void onSettingsSubscribed();
    void onSelected();

    rt::Notifications* manager_ = nullptr;
    bool subscribed_ = false;
    std::unique_ptr<Debug> log_;
};
