#include "features/tasks/tasks_providers.h"

#include "data/db/garden_database.h"
#include "data/services/tasks/task_reminder_queries.h"
#include "platform/clock.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<std::vector<Reminder>>
    pendingRemindersProvider(QStringLiteral("pendingRemindersProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<Reminder>>(TaskReminderQueries::listTables(),
                                                [db] { return TaskReminderQueries(*db).openReminders(); });
    });

const Family<StreamProvider<OpenReminderPage>, std::pair<int, bool>> openReminderPageProvider(
    QStringLiteral("openReminderPageProvider"),
    [](Ref& ref, const std::pair<int, bool>& key) {
        auto db = ref.watch(databaseProvider);
        return db->watch<OpenReminderPage>(TaskReminderQueries::listTables(), [db, key] {
            return TaskReminderQueries(*db).openReminderPage(key.first, key.second, Clock::now());
        });
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<Reminder>>
    completedRemindersProvider(QStringLiteral("completedRemindersProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<Reminder>>(
            TaskReminderQueries::listTables(), [db] { return TaskReminderQueries(*db).finishedReminders(); });
    });

} // namespace vd
