#include "features/tasks/tasks_providers.h"

#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<std::vector<Reminder>> pendingRemindersProvider(
    QStringLiteral("pendingRemindersProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<Reminder>>({QStringLiteral("reminders")}, [db] {
            return db->reminders().select(QStringLiteral("\"status\" IN ('pending', 'fired', 'snoozed')"), {},
                                          QStringLiteral("\"scheduled_for\" ASC, rowid ASC"));
        });
    });

const StreamProvider<std::vector<Reminder>> completedRemindersProvider(
    QStringLiteral("completedRemindersProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<Reminder>>({QStringLiteral("reminders")}, [db] {
            return db->reminders().select(QStringLiteral("\"status\" IN ('completed', 'dismissed')"), {},
                                          QStringLiteral("\"completed_at\" DESC, rowid DESC"), kDoneListLimit);
        });
    });

} // namespace vd
