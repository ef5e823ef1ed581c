#include "app/classes/notification_manager.h"

#include <stdexcept>

#include "jux_common/extensions/date_time_extensions.h"

// Arguments that are temporaries with destructors (texts, lists, records) are first put into named
// variables, and the task is named before it is awaited: GCC 12 can destroy such temporaries of a
// co_await full-expression twice.

QCoro::Task<> NoNotificationPlatform::initialize(QString) {
    co_return;
}

QCoro::Task<PermissionStatus> NoNotificationPlatform::permissionStatus(NotificationPermission) {
    co_return PermissionStatus::permanentlyDenied;
}

QCoro::Task<PermissionStatus> NoNotificationPlatform::requestPermission(NotificationPermission) {
    co_return PermissionStatus::permanentlyDenied;
}

QCoro::Task<> NoNotificationPlatform::cancelAll() {
    co_return;
}

QCoro::Task<> NoNotificationPlatform::schedule(PlannedNotification) {
    throw std::runtime_error("Notifications: this build has no notification scheduler");
    co_return;
}

NotificationManager& NotificationManager::instance() {
    static NotificationManager manager;
    return manager;
}

NotificationManager::NotificationManager(std::shared_ptr<NotificationPlatform> platform,
                                         bool remindersEnabled)
    : platform_(std::move(platform)), remindersEnabled_(remindersEnabled) {}

void NotificationManager::setPlatform(std::shared_ptr<NotificationPlatform> platform) {
    platform_ = std::move(platform);
}

QCoro::Task<> NotificationManager::initialize() {
    if (!remindersEnabled_) co_return;
    const std::shared_ptr<NotificationPlatform> platform = platform_;
    QCoro::Task<> initializing = platform->initialize(kDefaultIcon);
    co_await initializing;
}

QCoro::Task<bool> NotificationManager::requestNotificationPermission() {
    if (!remindersEnabled_) co_return false;
    // Keep the platform alive across the waits even if another one is installed meanwhile.
    const std::shared_ptr<NotificationPlatform> platform = platform_;
    for (const auto permission :
         {NotificationPermission::postNotifications, NotificationPermission::scheduleExactAlarm}) {
        if (co_await platform->permissionStatus(permission) == PermissionStatus::denied)
            co_await platform->requestPermission(permission);
    }
    const PermissionStatus post =
        co_await platform->permissionStatus(NotificationPermission::postNotifications);
    const PermissionStatus alarms =
        co_await platform->permissionStatus(NotificationPermission::scheduleExactAlarm);
    const bool granted = post == PermissionStatus::granted && alarms == PermissionStatus::granted;
    co_return granted;
}

QCoro::Task<> NotificationManager::clearAllNotifications() {
    const std::shared_ptr<NotificationPlatform> platform = platform_;
    co_await platform->cancelAll();
}

QCoro::Task<> NotificationManager::scheduleNotification(QString body, DateTime moment, int id) {
    const std::shared_ptr<NotificationPlatform> platform = platform_;
    PlannedNotification notification{
        .id = id, .title = kTitle, .body = std::move(body), .payload = QString(), .moment = moment};
    QCoro::Task<> planning = platform->schedule(std::move(notification));
    co_await planning;
}

QCoro::Task<> NotificationManager::syncSchedule(std::vector<Reminder> reminders) {
    co_await clearAllNotifications();
    int id = 0;
    for (const Reminder& reminder : reminders) {
        // The scheduler refuses a moment that is not in the future, and a refusal would end the
        // planning of every later reminder; a reminder whose time has gone is simply dropped.
        if (!reminder.moment.isAfter(DateTime::now())) continue;
        QString body = reminderBody(reminder.collectionDate);
        QCoro::Task<> planning = scheduleNotification(std::move(body), reminder.moment, id);
        co_await planning;
        ++id;
    }
}

QCoro::Task<> NotificationManager::notificationFromTerms(RecordList<Term> terms, int64_t daysBefore,
                                                         int64_t hour) {
    std::vector<Reminder> reminders = remindersFromTerms(terms, daysBefore, hour);
    QCoro::Task<> syncing = syncSchedule(std::move(reminders));
    co_await syncing;
}

std::vector<Reminder> NotificationManager::remindersFromTerms(const RecordList<Term>& terms,
                                                              int64_t daysBefore, int64_t hour) {
    std::vector<Reminder> reminders;
    reminders.reserve(terms.size());
    for (const auto& term : terms) {
        const DateTime date = term->date.toLocal();
        // Built from civil parts, so the day runs back across month and year ends and the hour
        // stays the wall-clock hour on either side of a summer-time change.
        const DateTime moment =
            DateTime::local(date.year(), date.month(), date.day() - static_cast<int>(daysBefore),
                            static_cast<int>(hour));
        reminders.push_back(Reminder{.moment = moment, .collectionDate = date});
    }
    return reminders;
}

QString NotificationManager::reminderBody(const DateTime& collectionDate) {
    return QStringLiteral("Jutro (") + DateTimeExtensions::dateFormat(collectionDate.toLocal()) +
           QStringLiteral(") jest odbiór śmieci.");
}

QCoro::Task<> NotificationManager::recalculateNotifications(ScheduleLoader loadSchedule) {
    if (!remindersEnabled_) co_return;
    if (!co_await requestNotificationPermission()) co_return;
    const Schedule schedule = co_await loadSchedule();
    RecordList<Term> terms;
    if (RecordPtr<Term> next = schedule.getNextTerm()) {
        terms.push_back(std::move(next));
        const RecordList<Term> coming = schedule.getNextTerms();
        terms.insert(terms.end(), coming.begin(), coming.end());
    }
    QCoro::Task<> planning =
        notificationFromTerms(std::move(terms), schedule.user->daysBefore, schedule.user->hour);
    co_await planning;
}
