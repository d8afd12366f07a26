/*
 * Registers for the platform's local notifications at construction and passes the game's one kind
 * of notification on to them. The constructor subscribes; the platform's answer sets subscribed_,
 * starts the listening for selections and is sent on as NOTIFICATION_SUBSCRIBED. manager_ stays
 * null when there is no support, and the sending and badge calls then do nothing.
 */
#include "LocalNotification/LocalNotification.h"

#include "runtime/Runtime.h"
#include "utils/debug/Debug.h"

LocalNotification::LocalNotification() : log_(std::make_unique<Debug>("NotiMan", true)) {
    rt::Notifications* ext = rt::Runtime::get().platform().notifications.get();
    if (!ext || !ext->isSupported()) {
        log_->show("local notifications are not supported");
        // manager_ is still null here, which is what supported() reports.
        return;
    }
    manager_ = ext;
    // The listener goes on before subscribe, so that an answer given at once is not missed.
    manager_->addEventListener(rt::Notifications::SUBSCRIBED, this, &LocalNotification::onSettingsSubscribed);
    // One category holding one "OK" action that runs in the background; every style the extension offers.
    rt::NotificationAction ok{OK_ACTION, "OK", rt::NotificationAction::INFO_ICON, true};
    manager_->subscribe({"badge", "sound", "alert"}, {{CATEGORY, {ok}}});
}

LocalNotification::~LocalNotification() {
    // The extension belongs to the runtime, so manager_ must not be touched once that is gone.
    if (!manager_ || !rt::Runtime::exists()) return;
    manager_->removeEventListener(rt::Notifications::SUBSCRIBED, this, &LocalNotification::onSettingsSubscribed);
    manager_->removeEventListener(rt::Notifications::SELECTED, this, &LocalNotification::onSelected);
}

void LocalNotification::onSettingsSubscribed() {
    subscribed_ = true;
    manager_->addEventListener(rt::Notifications::SELECTED, this, &LocalNotification::onSelected);
    log_->show("notification settings subscribed");
    dispatchEvent(NOTIFICATION_SUBSCRIBED);
}

void LocalNotification::onSelected() {}

void LocalNotification::sendNotification(const std::string& title, const std::string& body,
                                         std::int64_t notificationTime) {
    if (!manager_) return;
    rt::LocalNotificationSpec n;
    n.code = NOTIFICATION_CODE;
    n.title = title;
    n.body = body;
    n.fireTimeMs = notificationTime;
    n.iconType = ICON;
    n.priority = "high";
    n.category = CATEGORY;
    n.showInForeground = false;
    n.cancelOnSelect = true;
    manager_->schedule(n);
    log_->show("notification scheduled for " + std::to_string(notificationTime));
}

void LocalNotification::removeAppBadge() {
    if (manager_) manager_->setBadgeNumber(0);
}
