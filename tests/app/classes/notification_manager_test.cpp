/*
 * Tests the reminder manager against a fake scheduler. They cover pure checks of reminder moments
 * and body text, then planning, permission handling and recalculation. Every coroutine is driven
 * to its end by the local wait helper in a nested event loop. The fake answers each call on a
 * later turn of the event loop and logs it, so tests compare the exact call sequence as well as
 * what ended up planned. A fixed clock set in each test decides which moments are past, and the
 * Warsaw zone guard keeps the summer-time cases reproducible. The Android-style and desktop
 * managers share one fake, so the desktop cases can show that it was never touched.
 */
#include "app/classes/notification_manager.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QEventLoop>
#include <chrono>
#include <exception>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "jux_common/classes/core/clock.h"
#include "jux_common/extensions/date_time_extensions.h"
#include "tz_guard.h"

namespace {

// Runs a task to its end in a nested event loop and hands back its result or its error.
template <class T>
T wait(QCoro::Task<T> task) {
    // A void result is stored as a bool, so one optional serves both cases.
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    // The body catches everything so that it always reaches quit. The error is rethrown only after
    // the loop has returned, outside the coroutine.
    auto body = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    // running must outlive the loop. The coroutine starts here and runs up to its first
    // suspension. If it finished without suspending, done is already true and exec is skipped,
    // since it would otherwise wait for a quit that has already happened.
    auto running = body();
    if (!done) loop.exec();
    if (error) std::rethrow_exception(error);
    // result is set whenever no error was caught, so this dereference is reached only after a
    // normal end.
    if constexpr (!std::is_void_v<T>) return std::move(*result);
}

std::string name(NotificationPermission permission) {
    // Any permission other than posting prints as "alarm".
    return permission == NotificationPermission::postNotifications ? "post" : "alarm";
}

// The platform's scheduler and permission service as a test double: every answer comes later
// from the event loop, permissions are kept per kind, and the planned notifications are held as
// the scheduler would hold them (cancelAll empties them; a moment not in the future is refused).
class FakePlatform : public NotificationPlatform {
  public:
    // The current status per kind. Both start granted, so planning tests need no permission setup.
    std::map<NotificationPermission, PermissionStatus> status{
        {NotificationPermission::postNotifications, PermissionStatus::granted},
        {NotificationPermission::scheduleExactAlarm, PermissionStatus::granted}};
    // What the user answers when asked.
    std::map<NotificationPermission, PermissionStatus> answer{
        {NotificationPermission::postNotifications, PermissionStatus::granted},
        {NotificationPermission::scheduleExactAlarm, PermissionStatus::granted}};
    std::optional<int> refuseId;  // refuse the notification with this id

    // Logged after the delay and with the argument, so the order is the order in which the calls
    // resumed.
    std::vector<std::string> calls;
    // Only accepted notifications are kept, in scheduling order. cancelAll empties the list.
    std::vector<PlannedNotification> planned;

    QCoro::Task<> initialize(QString defaultIcon) override {
        co_await later();
        calls.push_back("initialize " + defaultIcon.toStdString());
    }
    QCoro::Task<PermissionStatus> permissionStatus(NotificationPermission permission) override {
        co_await later();
        calls.push_back("status " + name(permission));
        co_return status[permission];
    }
    QCoro::Task<PermissionStatus> requestPermission(NotificationPermission permission) override {
        co_await later();
        calls.push_back("request " + name(permission));
        // Asking replaces the stored status with the scripted answer, so the next status query
        // sees what was answered.
        status[permission] = answer[permission];
        co_return status[permission];
    }
    QCoro::Task<> cancelAll() override {
        co_await later();
        calls.push_back("cancelAll");
        planned.clear();
    }
    QCoro::Task<> schedule(PlannedNotification notification) override {
        co_await later();
        calls.push_back("schedule " + std::to_string(notification.id));
        // Both refusals throw after logging, so a refused call shows in calls but never in
        // planned.
        if (!notification.moment.isAfter(DateTime::now()))
            throw std::runtime_error("the moment is not in the future");
        if (refuseId == notification.id) throw std::runtime_error("refused");
        planned.push_back(std::move(notification));
    }

  private:
    // A zero-length sleep still suspends until the event loop turns, so no answer is available
    // synchronously.
    static QCoro::Task<> later() { co_await QCoro::sleepFor(std::chrono::milliseconds(0)); }
};

template <class R>
RecordPtr<R> make(R record) {
    return std::make_shared<const R>(std::move(record));
}

RecordPtr<Term> termOn(int year, int month, int day) {
    // The id encodes the date as yyyymmdd, for example 2024, 5, 10 gives 20240510, so each day's
    // term has its own id.
    return make(
        Term{.id = year * 10000 + month * 100 + day, .date = DateTime::local(year, month, day)});
}

int64_t localMs(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // Wall time in the zone set by the fixture's TzGuard, as epoch milliseconds for Clock::Fixed.
    return DateTime::local(year, month, day, hour, minute, second).millisecondsSinceEpoch();
}

// Pairs each planned id with its moment formatted in local time, keeping the planned order.
std::vector<std::pair<int, std::string>> plannedIdsAndDays(const FakePlatform& platform) {
    std::vector<std::pair<int, std::string>> result;
    for (const auto& n : platform.planned)
        result.emplace_back(n.id,
                            DateTimeExtensions::dateTimeFormat(n.moment.toLocal()).toStdString());
    return result;
}

class NotificationManagerTest : public ::testing::Test {
  protected:
    // Declared first, so it is constructed before and destroyed after both managers.
    TzGuard tz{"Europe/Warsaw"};
    std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
    // The second argument turns reminders on here and off for desktop. Both managers share the
    // same fake.
    NotificationManager android{platform, true};
    NotificationManager desktop{platform, false};
};

// ---- Reminder moments ---------------------------------------------------------------------------

struct MomentCase {
    const char* what;
    DateTime termDate;
    int64_t daysBefore;
    int64_t hour;
    DateTime expected;  // compared as instants
};

TEST_F(NotificationManagerTest, ReminderMomentsAcrossMonthsYearsAndSummerTime) {
    // Expected instants are written in UTC. Warsaw is UTC+1 in winter and UTC+2 in summer, so
    // 16:00 local is 15:00 or 14:00 UTC. The moment is the term's local calendar date minus
    // daysBefore, at hour local time. 02:00 on the spring change day does not exist, so it reads
    // as 03:00 summer time, which is 01:00 UTC. On the autumn day the earlier 02:00 is summer
    // time, which is 00:00 UTC. 23:30 UTC is 01:30 local the next day, so that term counts as the
    // 10th.
    const MomentCase cases[] = {
        {"the day before", DateTime::local(2024, 5, 10), 1, 16, DateTime::utc(2024, 5, 9, 14)},
        {"on the day itself", DateTime::local(2024, 5, 10), 0, 16, DateTime::utc(2024, 5, 10, 14)},
        {"back into a leap February", DateTime::local(2024, 3, 1), 2, 16,
         DateTime::utc(2024, 2, 28, 15)},
        {"to 29 February", DateTime::local(2024, 3, 1), 1, 16, DateTime::utc(2024, 2, 29, 15)},
        {"to 28 February", DateTime::local(2023, 3, 1), 1, 16, DateTime::utc(2023, 2, 28, 15)},
        {"back across a month of 30 days", DateTime::local(2024, 5, 1), 1, 8,
         DateTime::utc(2024, 4, 30, 6)},
        {"back into the year before", DateTime::local(2025, 1, 1), 1, 18,
         DateTime::utc(2024, 12, 31, 17)},
        {"several days into the year before", DateTime::local(2025, 1, 2), 3, 7,
         DateTime::utc(2024, 12, 30, 6)},
        {"midnight of new year", DateTime::local(2025, 1, 1), 0, 0,
         DateTime::utc(2024, 12, 31, 23)},
        {"winter time before the spring change", DateTime::local(2024, 4, 1), 2, 16,
         DateTime::utc(2024, 3, 30, 15)},
        {"summer time on the spring change day", DateTime::local(2024, 4, 1), 1, 16,
         DateTime::utc(2024, 3, 31, 14)},
        {"an hour that the spring change skips (read as 03:00)", DateTime::local(2024, 4, 1), 1, 2,
         DateTime::utc(2024, 3, 31, 1)},
        {"a term on the spring change day", DateTime::local(2024, 3, 31), 0, 16,
         DateTime::utc(2024, 3, 31, 14)},
        {"summer time before the autumn change", DateTime::local(2024, 10, 27), 1, 16,
         DateTime::utc(2024, 10, 26, 14)},
        {"winter time on the autumn change day", DateTime::local(2024, 10, 28), 1, 16,
         DateTime::utc(2024, 10, 27, 15)},
        {"an hour that the autumn change repeats (the earlier one)", DateTime::local(2024, 10, 28),
         1, 2, DateTime::utc(2024, 10, 27, 0)},
        {"a term with a time of day", DateTime::local(2024, 5, 10, 7, 30), 1, 16,
         DateTime::utc(2024, 5, 9, 14)},
        {"a term held in UTC: its local calendar date counts",
         *DateTime::tryParse(u"2024-05-09T23:30:00Z"), 1, 16, DateTime::utc(2024, 5, 9, 14)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reminders = NotificationManager::remindersFromTerms(
            {make(Term{.id = 1, .date = c.termDate})}, c.daysBefore, c.hour);
        ASSERT_EQ(reminders.size(), 1u);
        // Comparing ISO text as well as instants checks that the moment is held in local time with
        // the expected offset, not only that it is the same instant.
        EXPECT_EQ(reminders[0].moment.toIso8601(), c.expected.toLocal().toIso8601());
        EXPECT_TRUE(reminders[0].moment.isAtSameMomentAs(c.expected));
        EXPECT_FALSE(reminders[0].moment.isUtc());
        // collectionDate keeps the term's own value, with any time of day or UTC form it had.
        EXPECT_TRUE(reminders[0].collectionDate.isAtSameMomentAs(c.termDate));
    }
}

TEST_F(NotificationManagerTest, BodyNamesTheCollectionDate) {
    // The second case prints the 10th because 23:30 UTC on the 9th is already the 10th in local
    // summer time.
    EXPECT_EQ(NotificationManager::reminderBody(DateTime::local(2024, 5, 10)),
              QStringLiteral("Jutro (2024-05-10) jest odbiór śmieci."));
    // The local calendar date of a value held in UTC.
    EXPECT_EQ(NotificationManager::reminderBody(*DateTime::tryParse(u"2024-05-09T23:30:00Z")),
              QStringLiteral("Jutro (2024-05-10) jest odbiór śmieci."));
}

// ---- Planning
// ------------------------------------------------------------------------------------

TEST_F(NotificationManagerTest, PlansOneReminderPerTermWithTheFixedValues) {
    Clock::Fixed clock(localMs(2024, 5, 1, 12));
    wait(android.notificationFromTerms({termOn(2024, 5, 10), termOn(2024, 5, 17)}, 1, 16));

    // Planning first clears the scheduler. Ids then run 0, 1 in term order, independent of the
    // term ids.
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"cancelAll", "schedule 0", "schedule 1"}));
    EXPECT_EQ(plannedIdsAndDays(*platform),
              (std::vector<std::pair<int, std::string>>{{0, "2024-05-09 16:00:00"},
                                                        {1, "2024-05-16 16:00:00"}}));
    ASSERT_EQ(platform->planned.size(), 2u);
    EXPECT_EQ(platform->planned[0].body, QStringLiteral("Jutro (2024-05-10) jest odbiór śmieci."));
    EXPECT_EQ(platform->planned[1].body, QStringLiteral("Jutro (2024-05-17) jest odbiór śmieci."));
    for (const auto& n : platform->planned) {
        EXPECT_EQ(n.title, QStringLiteral("Przypomnienie o odpadach"));
        EXPECT_TRUE(n.payload.isEmpty());
        const AndroidNotificationDetails& d = n.android;
        EXPECT_EQ(d.channelId, "varn_channel");
        EXPECT_EQ(d.channelName, "Powiadomienia o terminach");
        EXPECT_EQ(d.channelDescription, QStringLiteral("Kanał powiadomień z aplikacji VARN"));
        EXPECT_EQ(d.importance, 4);
        EXPECT_EQ(d.priority, 1);
        EXPECT_TRUE(d.playSound);
        EXPECT_TRUE(d.enableVibration);
        EXPECT_TRUE(d.channelShowBadge);
        EXPECT_TRUE(d.autoCancel);
        EXPECT_TRUE(d.showWhen);
        EXPECT_EQ(d.icon, "@mipmap/ic_launcher");
        EXPECT_EQ(d.audioAttributesUsage, 5);
    }
}

TEST_F(NotificationManagerTest, BodyNamesTheCollectionDayWhateverDaysBefore) {
    Clock::Fixed clock(localMs(2024, 2, 1));
    // The body names the collection day, not the reminder day, whatever daysBefore is.
    wait(android.notificationFromTerms({termOn(2024, 3, 1)}, 2, 16));
    EXPECT_EQ(plannedIdsAndDays(*platform),
              (std::vector<std::pair<int, std::string>>{{0, "2024-02-28 16:00:00"}}));
    EXPECT_EQ(platform->planned[0].body, QStringLiteral("Jutro (2024-03-01) jest odbiór śmieci."));
}

TEST_F(NotificationManagerTest, MomentsAlreadyPastAreLeftOut) {
    struct Case {
        const char* what;
        int64_t now;
        std::vector<std::pair<int, std::string>> planned;
    };
    // A reminder falling exactly at now is left out, and so is a past reminder whose term is still
    // ahead. Ids count only the reminders planned, so the second term's reminder becomes id 0 when
    // the first one is dropped.
    const Case cases[] = {
        {"both ahead",
         localMs(2024, 5, 9, 15, 59, 59),
         {{0, "2024-05-09 16:00:00"}, {1, "2024-05-16 16:00:00"}}},
        {"the first exactly now", localMs(2024, 5, 9, 16), {{0, "2024-05-16 16:00:00"}}},
        {"the first passed, its term still ahead",
         localMs(2024, 5, 9, 18),
         {{0, "2024-05-16 16:00:00"}}},
        {"both passed", localMs(2024, 5, 17, 10), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform->calls.clear();
        Clock::Fixed clock(c.now);
        wait(android.notificationFromTerms({termOn(2024, 5, 10), termOn(2024, 5, 17)}, 1, 16));
        EXPECT_EQ(plannedIdsAndDays(*platform), c.planned);
        EXPECT_EQ(platform->calls.front(), "cancelAll");
        // One schedule call per planned reminder: past moments are dropped before reaching the
        // platform rather than refused by it.
        EXPECT_EQ(platform->calls.size(), 1 + c.planned.size());
    }
}

TEST_F(NotificationManagerTest, ARefusalEndsThePlanningAtThatReminder) {
    Clock::Fixed clock(localMs(2024, 5, 1));
    platform->refuseId = 1;
    // The schedule call for id 1 fails and its error reaches the caller. No later reminder is
    // tried, and id 0 stays planned because nothing is cancelled after the error.
    EXPECT_THROW(wait(android.notificationFromTerms(
                     {termOn(2024, 5, 10), termOn(2024, 5, 17), termOn(2024, 5, 24)}, 1, 16)),
                 std::runtime_error);
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"cancelAll", "schedule 0", "schedule 1"}));
    EXPECT_EQ(plannedIdsAndDays(*platform),
              (std::vector<std::pair<int, std::string>>{{0, "2024-05-09 16:00:00"}}));
}

TEST_F(NotificationManagerTest, SyncReplacesWhatWasPlanned) {
    Clock::Fixed clock(localMs(2024, 5, 1));
    wait(android.notificationFromTerms({termOn(2024, 5, 10), termOn(2024, 5, 17)}, 1, 16));
    // An empty sync still cancels, so everything planned before is gone.
    wait(android.syncSchedule({}));
    EXPECT_TRUE(platform->planned.empty());
    EXPECT_EQ(platform->calls.back(), "cancelAll");
}

// ---- Permissions
// ---------------------------------------------------------------------------------

TEST_F(NotificationManagerTest, PermissionTable) {
    using S = PermissionStatus;
    struct Case {
        const char* what;
        S post, alarm;              // before
        S postAnswer, alarmAnswer;  // what the user answers
        std::vector<std::string> requests;
        bool result;
    };
    // Only a denied kind is asked for, and posting is asked before alarms even when posting is
    // then refused. permanentlyDenied and restricted are never asked. The result is true only when
    // both kinds end granted, and limited counts as not granted.
    const Case cases[] = {
        {"both granted already", S::granted, S::granted, S::denied, S::denied, {}, true},
        {"both asked and granted",
         S::denied,
         S::denied,
         S::granted,
         S::granted,
         {"request post", "request alarm"},
         true},
        {"posting refused when asked",
         S::denied,
         S::denied,
         S::denied,
         S::granted,
         {"request post", "request alarm"},
         false},
        {"only alarms asked",
         S::granted,
         S::denied,
         S::granted,
         S::granted,
         {"request alarm"},
         true},
        {"alarms refused for good when asked",
         S::granted,
         S::denied,
         S::granted,
         S::permanentlyDenied,
         {"request alarm"},
         false},
        {"refused for good is not asked again",
         S::permanentlyDenied,
         S::granted,
         S::granted,
         S::granted,
         {},
         false},
        {"restricted is not asked", S::granted, S::restricted, S::granted, S::granted, {}, false},
        {"limited is not granted", S::limited, S::granted, S::granted, S::granted, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform->calls.clear();
        platform->status = {{NotificationPermission::postNotifications, c.post},
                            {NotificationPermission::scheduleExactAlarm, c.alarm}};
        platform->answer = {{NotificationPermission::postNotifications, c.postAnswer},
                            {NotificationPermission::scheduleExactAlarm, c.alarmAnswer}};
        // The answers scripted for kinds that are not asked never take effect. The first case
        // scripts denied answers yet still gives true.
        EXPECT_EQ(wait(android.requestNotificationPermission()), c.result);
        std::vector<std::string> requests;
        for (const auto& call : platform->calls)
            if (call.starts_with("request")) requests.push_back(call);
        EXPECT_EQ(requests, c.requests);
        // Both statuses are read again at the end.
        ASSERT_GE(platform->calls.size(), 2u);
        EXPECT_EQ(platform->calls[platform->calls.size() - 2], "status post");
        EXPECT_EQ(platform->calls.back(), "status alarm");
    }
}

// ---- Recalculation
// -------------------------------------------------------------------------------

// A location under a top-level one, with terms on 1, 5 and 9 May 2024 and a user who wants to be
// reminded two days before at 07:00.
ScheduleSources reminderSources() {
    ScheduleSources s;
    s.locations = {make(Location{.id = 1, .name = "gmina", .icon = "<svg/>"}),
                   make(Location{.id = 2, .parentID = 1, .name = "osiedle", .icon = "<svg/>"})};
    s.bags = {make(Bag{.id = 10, .name = "papier", .description = "niebieski", .order = 1})};
    s.fractions = {make(Fraction{.id = 20, .name = "gazety"})};
    s.locationBagFractions = {make(LocationBagFraction{
        .id = 40, .locationID = 2, .bagID = 10, .fractionID = 20, .allowed = true})};
    s.terms = {termOn(2024, 5, 1), termOn(2024, 5, 5), termOn(2024, 5, 9)};
    // Collections 100 to 102 link each term, in order, to bag 10 at location 2.
    for (int i = 0; i < 3; ++i)
        s.locationBagTerms.push_back(make(LocationBagTerm{
            .id = 100 + i, .locationID = 2, .bagID = 10, .termID = s.terms[i]->id}));
    s.currentUser = make(User{.id = 7,
                              .name = "Anna",
                              .email = "anna@example.pl",
                              .password = "x",
                              .locationID = 2,
                              .daysBefore = 2,
                              .hour = 7});
    return s;
}

class Recalculation : public NotificationManagerTest {
  protected:
    int loads = 0;
    // Counts each load, so tests can show whether the manager loaded a schedule at all. After one
    // event-loop turn it builds the schedule for the current user's location.
    NotificationManager::ScheduleLoader loader(ScheduleSources sources) {
        return [this, sources = std::move(sources)]() -> QCoro::Task<Schedule> {
            ++loads;
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            co_return Schedule::build(sources, *sources.currentUser->locationID);
        };
    }
};

// With both kinds denied, the manager asks for each, re-reads both, then clears and plans. At noon
// on the 2nd the 1st is past. The 5th, two days before at 07:00, gives the 3rd, and the 9th gives
// the 7th.
TEST_F(Recalculation, PlansTheNextAndComingTermsOfTheUser) {
    Clock::Fixed clock(localMs(2024, 5, 2, 12));
    platform->status = {{NotificationPermission::postNotifications, PermissionStatus::denied},
                        {NotificationPermission::scheduleExactAlarm, PermissionStatus::denied}};
    wait(android.recalculateNotifications(loader(reminderSources())));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(platform->calls,
              (std::vector<std::string>{"status post", "request post", "status alarm",
                                        "request alarm", "status post", "status alarm", "cancelAll",
                                        "schedule 0", "schedule 1"}));
    // Next term 5 May, then 9 May; the past term of 1 May is not reminded of.
    EXPECT_EQ(plannedIdsAndDays(*platform),
              (std::vector<std::pair<int, std::string>>{{0, "2024-05-03 07:00:00"},
                                                        {1, "2024-05-07 07:00:00"}}));
    EXPECT_EQ(platform->planned[0].body, QStringLiteral("Jutro (2024-05-05) jest odbiór śmieci."));
}

TEST_F(Recalculation, AReminderWhoseTimeHasGoneIsSkipped) {
    // 4 May: the reminder of 5 May (3 May 07:00) has passed; 9 May's comes on 7 May as id 0.
    Clock::Fixed clock(localMs(2024, 5, 4, 9));
    wait(android.recalculateNotifications(loader(reminderSources())));
    EXPECT_EQ(plannedIdsAndDays(*platform),
              (std::vector<std::pair<int, std::string>>{{0, "2024-05-07 07:00:00"}}));
}

TEST_F(Recalculation, WithoutANextTermEverythingIsClearedAndNothingPlanned) {
    Clock::Fixed clock(localMs(2024, 5, 2, 12));
    wait(android.recalculateNotifications(loader(reminderSources())));
    ASSERT_EQ(platform->planned.size(), 2u);
    // Moving the clock past the last term leaves no next term. The scheduler is still cleared, so
    // the two earlier reminders are gone.
    clock.set(localMs(2024, 5, 10));
    wait(android.recalculateNotifications(loader(reminderSources())));
    EXPECT_TRUE(platform->planned.empty());
    EXPECT_EQ(platform->calls.back(), "cancelAll");
}

TEST_F(Recalculation, WithoutPermissionEarlierRemindersStay) {
    Clock::Fixed clock(localMs(2024, 5, 2, 12));
    wait(android.recalculateNotifications(loader(reminderSources())));
    ASSERT_EQ(platform->planned.size(), 2u);

    platform->calls.clear();
    loads = 0;
    // Alarms refused for good stop the recalculation after the permission step. There is no load
    // and no cancelAll, and alarms are not asked for again.
    platform->status[NotificationPermission::scheduleExactAlarm] =
        PermissionStatus::permanentlyDenied;
    wait(android.recalculateNotifications(loader(reminderSources())));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"status post", "status alarm",
                                                         "status post", "status alarm"}));
    EXPECT_EQ(platform->planned.size(), 2u);
}

TEST_F(Recalculation, ScheduleErrorsReachTheCallerBeforeAnythingIsCleared) {
    Clock::Fixed clock(localMs(2024, 5, 2, 12));
    wait(android.recalculateNotifications(loader(reminderSources())));
    ASSERT_EQ(platform->planned.size(), 2u);

    ScheduleSources broken = reminderSources();
    broken.locations.pop_back();  // the user's location is gone
    // Building the schedule throws ScheduleError, which reaches the caller before any cancelAll,
    // so the earlier two reminders stay.
    EXPECT_THROW(wait(android.recalculateNotifications(loader(broken))), ScheduleError);
    EXPECT_EQ(platform->planned.size(), 2u);
}

// With reminders off, initialize, recalculation and the permission request make no platform call
// at all, and permission reads as false.
TEST_F(Recalculation, OffAndroidNothingIsAskedOrPlanned) {
    Clock::Fixed clock(localMs(2024, 5, 2, 12));
    platform->status = {{NotificationPermission::postNotifications, PermissionStatus::denied},
                        {NotificationPermission::scheduleExactAlarm, PermissionStatus::denied}};
    wait(desktop.initialize());
    wait(desktop.recalculateNotifications(loader(reminderSources())));
    EXPECT_FALSE(wait(desktop.requestNotificationPermission()));
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(platform->calls.empty());
    EXPECT_TRUE(platform->planned.empty());
}

TEST_F(NotificationManagerTest, InitializeStartsTheSchedulerWithTheLauncherIcon) {
    // The icon passed to the platform is the same launcher icon that each planned reminder
    // carries.
    wait(android.initialize());
    EXPECT_EQ(platform->calls, (std::vector<std::string>{"initialize @mipmap/ic_launcher"}));
}

TEST_F(NotificationManagerTest, TheProgramWideManagerFollowsThisPlatform) {
    NotificationManager& manager = NotificationManager::instance();
    // Every call returns the same object. Off Android its reminders are off, so recalculation
    // never calls the loader.
    EXPECT_EQ(&manager, &NotificationManager::instance());
    EXPECT_EQ(manager.remindersEnabled(), NotificationManager::kRemindersOnThisPlatform);
#ifndef Q_OS_ANDROID
    EXPECT_FALSE(manager.remindersEnabled());
    int loads = 0;
    wait(manager.recalculateNotifications([&loads]() -> QCoro::Task<Schedule> {
        ++loads;
        co_return Schedule::build(reminderSources(), 2);
    }));
    EXPECT_EQ(loads, 0);
#endif
}

TEST_F(NotificationManagerTest, WithoutASchedulerNothingIsPermittedOrPlanned) {
    // An Android build in which no scheduler was installed.
    NotificationManager bare(std::make_shared<NoNotificationPlatform>(), true);
    // Even with reminders on, a manager over NoNotificationPlatform answers false to the
    // permission request and never loads a schedule.
    EXPECT_FALSE(wait(bare.requestNotificationPermission()));
    int loads = 0;
    wait(bare.recalculateNotifications([&loads]() -> QCoro::Task<Schedule> {
        ++loads;
        co_return Schedule::build(reminderSources(), 2);
    }));
    EXPECT_EQ(loads, 0);
}

}  // namespace
