/*
 * Exposes four reminder streams of TasksApi as providers, each of which gets the API through
 * faceProvider and returns its watch call unchanged. The two plain providers take no argument; the
 * two families pass on a pair as their key and are marked autoDispose.
 */
#include "features/tasks/tasks_providers.h"

#include "data/services/tasks/public/tasks_api.h"
#include "shared/providers/face_provider.h"

namespace vd {

const StreamProvider<std::vector<Reminder>>
    pendingRemindersProvider(QStringLiteral("pendingRemindersProvider"), [](Ref& ref) {
        return ref.watch(faceProvider<TasksApi>())->watchOpenReminders();
    });

const Family<StreamProvider<std::vector<CalendarDayKinds>>, std::pair<QDate, QDate>> calendarDaysProvider(
    QStringLiteral("calendarDaysProvider"),
    [](Ref& ref, const std::pair<QDate, QDate>& days) {
        return ref.watch(faceProvider<TasksApi>())->watchCalendarDays(days.first, days.second);
    },
    Lifetime::autoDispose);

// The limit is part of the key, so asking for 40 rows of a day instead of 20 addresses another
// family member.
const Family<StreamProvider<std::vector<Reminder>>, std::pair<QDate, int>> openRemindersOnProvider(
    QStringLiteral("openRemindersOnProvider"),
    [](Ref& ref, const std::pair<QDate, int>& day) {
        return ref.watch(faceProvider<TasksApi>())->watchOpenRemindersOn(day.first, day.second);
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<Reminder>>
    completedRemindersProvider(QStringLiteral("completedRemindersProvider"), [](Ref& ref) {
        return ref.watch(faceProvider<TasksApi>())->watchFinishedReminders();
    });

} // namespace vd
