// NotificationManager: reminders of coming collections as local notifications, on Android only.
//
// For every coming term of the user's location one reminder is planned `daysBefore` days before
// the term at `hour` o'clock (User fields). The manager wraps the platform's local notification
// scheduler and permission service behind NotificationPlatform; it keeps no data of its own, the
// planned reminders live in the scheduler.
//
// Platforms: reminders exist on Android only. Elsewhere (the desktop programs, the tools) the
// manager never starts the scheduler, asks for no permission and plans nothing: initialize and
// recalculateNotifications return at once, requestNotificationPermission gives false. The choice
// is made at compile time (kRemindersOnThisPlatform); tests build managers with the flag set
// either way.
//
// Reminder texts are Polish whatever the user's language, with the fixed values of
// PlannedNotification and AndroidNotificationDetails below.
//
// Choices where the plain computation leaves a gap:
//   - The body names the collection date (the term's local calendar date, yyyy-MM-dd), not the
//     reminder's own date: "Jutro (2024-05-10) jest odbiór śmieci." for a collection on 10 May,
//     whatever `daysBefore` is. The reader needs to know which day to put the bags out.
//   - A reminder whose moment is not later than now when the reminders are planned (a term
//     tomorrow with daysBefore 1 and hour 16, recalculated at 18:00) is left out, because the
//     scheduler would refuse it and so end the planning of every later reminder. Ids number the
//     reminders actually planned: 0, 1, 2, ... in order.
//
// Failures: without both permissions nothing is planned and nothing is reported. An error of the
// scheduler ends the planning at that reminder (those before it stay planned) and reaches the
// caller, as do the errors of building the schedule.
//
// Everything runs on the user-interface thread; each scheduler call is awaited before the next.
// Two recalculations that overlap interleave their calls; nothing orders them.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "app/classes/schedule.h"
#include "app/models/term.h"
#include "jux_common/classes/core/date_time.h"

// The status of one permission, as the platform's permission service reports it. `denied` is
// "not granted yet, may still be asked"; `permanentlyDenied` is "refused for good".
enum class PermissionStatus { denied, granted, permanentlyDenied, restricted, limited };

// The two permissions that reminders need.
enum class NotificationPermission { postNotifications, scheduleExactAlarm };

// The Android presentation of every reminder.
struct AndroidNotificationDetails {
    QString channelId = QStringLiteral("varn_channel");
    QString channelName = QStringLiteral("Powiadomienia o terminach");
    QString channelDescription = QStringLiteral("Kanał powiadomień z aplikacji VARN");
    int importance = 4;  // high, on the platform's scale
    int priority = 1;    // high, on the platform's scale from -2 to 2
    bool playSound = true;
    bool enableVibration = true;
    bool channelShowBadge = true;
    bool autoCancel = true;  // removed when tapped
    bool showWhen = true;    // shows the time of the notification
    QString icon = QStringLiteral("@mipmap/ic_launcher");
    int audioAttributesUsage = 5;  // "notification" among the platform's audio usage codes
};

// One reminder handed to the scheduler, to be shown exactly once, at `moment` (an instant; the
// platform converts it to its zoned form of the same instant).
struct PlannedNotification {
    int id = 0;
    QString title;
    QString body;
    QString payload;  // always empty
    DateTime moment;
    AndroidNotificationDetails android;
};

// The platform's local notification scheduler and permission service. Every operation completes
// later on the user-interface thread; failures are exceptions.
class NotificationPlatform {
  public:
    virtual ~NotificationPlatform() = default;

    // Prepares the time-zone data and initialises the scheduler with a default icon.
    virtual QCoro::Task<> initialize(QString defaultIcon) = 0;
    virtual QCoro::Task<PermissionStatus> permissionStatus(NotificationPermission permission) = 0;
    // Asks the user; the answer is the status afterwards.
    virtual QCoro::Task<PermissionStatus> requestPermission(NotificationPermission permission) = 0;
    // Cancels every notification of the program, planned or shown.
    virtual QCoro::Task<> cancelAll() = 0;
    // Plans one notification; throws when the scheduler refuses it (a moment not in the future).
    virtual QCoro::Task<> schedule(PlannedNotification notification) = 0;
};

// The platform of a build without a notification scheduler: nothing is permitted, nothing is
// planned. The Android program installs its real scheduler with NotificationManager::setPlatform.
class NoNotificationPlatform : public NotificationPlatform {
  public:
    QCoro::Task<> initialize(QString defaultIcon) override;
    QCoro::Task<PermissionStatus> permissionStatus(NotificationPermission permission) override;
    QCoro::Task<PermissionStatus> requestPermission(NotificationPermission permission) override;
    QCoro::Task<> cancelAll() override;
    QCoro::Task<> schedule(PlannedNotification notification) override;
};

// One reminder to plan: when it comes, and the collection date that it announces.
struct Reminder {
    DateTime moment;
    DateTime collectionDate;
};

class NotificationManager {
  public:
#ifdef Q_OS_ANDROID
    static constexpr bool kRemindersOnThisPlatform = true;
#else
    static constexpr bool kRemindersOnThisPlatform = false;
#endif

    static inline const QString kTitle = QStringLiteral("Przypomnienie o odpadach");
    static inline const QString kDefaultIcon = QStringLiteral("@mipmap/ic_launcher");

    // The program-wide manager, created at first use over NoNotificationPlatform and this
    // platform's flag.
    static NotificationManager& instance();

    // A manager over `platform`; `remindersEnabled` says whether this is a platform with
    // reminders (tests set it either way).
    explicit NotificationManager(
        std::shared_ptr<NotificationPlatform> platform = std::make_shared<NoNotificationPlatform>(),
        bool remindersEnabled = kRemindersOnThisPlatform);

    // Replaces the platform (the Android program installs its scheduler before initialize).
    void setPlatform(std::shared_ptr<NotificationPlatform> platform);
    bool remindersEnabled() const {
        return remindersEnabled_;
    }

    // Prepares the time-zone data and the scheduler with the launcher icon as default icon.
    QCoro::Task<> initialize();

    // True when the program may post notifications and schedule exact alarms. A permission whose
    // status is `denied` is asked for first (posting, then exact alarms); both are then read again.
    QCoro::Task<bool> requestNotificationPermission();

    // Cancels every reminder that the program has planned or shown.
    QCoro::Task<> clearAllNotifications();

    // Plans one reminder with the fixed title, details and empty payload.
    QCoro::Task<> scheduleNotification(QString body, DateTime moment, int id);

    // Replaces all planned reminders: clears them, then plans one per reminder in order, each
    // after the one before was accepted, leaving out those whose moment is not later than now.
    QCoro::Task<> syncSchedule(std::vector<Reminder> reminders);

    // The reminders of `terms` (see remindersFromTerms), then syncSchedule.
    QCoro::Task<> notificationFromTerms(RecordList<Term> terms, int64_t daysBefore, int64_t hour);

    // Per term, in order: the term's local calendar date moved back by `daysBefore` days (with
    // the carry across months and years), at `hour`:00:00 local time. A wall time that summer
    // time skips is read as DateTime::local reads it (02:00 on the spring day is 03:00).
    static std::vector<Reminder> remindersFromTerms(const RecordList<Term>& terms,
                                                    int64_t daysBefore, int64_t hour);

    // "Jutro (yyyy-MM-dd) jest odbiór śmieci." with the collection's local calendar date.
    static QString reminderBody(const DateTime& collectionDate);

    // Plans the reminders of the current user anew: nothing on a platform without reminders;
    // nothing more when the permissions are not both granted (earlier reminders stay); otherwise
    // the schedule from `loadSchedule` gives the terms (the next term, then the coming ones) and
    // its user the days and hour. Errors of `loadSchedule` and the scheduler reach the caller.
    using ScheduleLoader = std::function<QCoro::Task<Schedule>()>;
    QCoro::Task<> recalculateNotifications(ScheduleLoader loadSchedule);

    // The same over the local store: the current user (it must exist and have a location) and
    // the schedule of the user's location.
    QCoro::Task<> recalculateNotifications(LocalRepository& repository);

  private:
    std::shared_ptr<NotificationPlatform> platform_;
    bool remindersEnabled_;
};

// Inline so that code which never plans from the store does not pull the store into its link.
inline QCoro::Task<> NotificationManager::recalculateNotifications(LocalRepository& repository) {
    return recalculateNotifications([&repository]() -> QCoro::Task<Schedule> {
        const RecordPtr<User> user = co_await repository.getCurrentUser();
        if (!user) throw ScheduleError("Reminders: there is no current user");
        if (!user->locationID) throw ScheduleError("Reminders: the current user has no location");
        co_return co_await Schedule::createSchedule(repository, *user->locationID);
    });
}
