#include "features/tasks/tasks_providers.h"

#include "data/api/apis.h"
#include "data/services/tasks/tasks_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<std::vector<Reminder>>
    pendingRemindersProvider(QStringLiteral("pendingRemindersProvider"),
                             [](Ref& ref) { return ref.watch(apisProvider)->tasks->watchOpenReminders(); });

const Family<StreamProvider<OpenReminderPage>, std::pair<int, bool>> openReminderPageProvider(
    QStringLiteral("openReminderPageProvider"),
    [](Ref& ref, const std::pair<int, bool>& key) {
        return ref.watch(apisProvider)->tasks->watchOpenReminderPage(key.first, key.second);
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<Reminder>>
    completedRemindersProvider(QStringLiteral("completedRemindersProvider"), [](Ref& ref) {
        return ref.watch(apisProvider)->tasks->watchFinishedReminders();
    });

} // namespace vd
