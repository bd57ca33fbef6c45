/*
 * Offers the rain-fed shortfalls and the reminder switches to callers as futures and a watched
 * stream, leaving the work to computeRainfedDeficitPlants and ReminderSwitches. Each task captures
 * the shared database pointer rather than `this`, so it can outlive the RemindersApi that started
 * it.
 */
#include "data/services/reminders/public/reminders_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/reminders/rainfed_deficit_plant.h"
#include "data/services/reminders/reminder_switches.h"

namespace vd {

RemindersApi::RemindersApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<RainfedDeficitPlant>>> RemindersApi::rainfedShortfalls() const {
    return onData([db = m_db] {
        std::vector<RainfedDeficitPlant> plants;
        // Without a profile the result is an empty list, not an error.
        if (const auto profile = UserProfileRepository(*db).loadActiveLocationProfile())
            plants = computeRainfedDeficitPlants(*db, *profile);
        return plants;
    });
}

std::shared_ptr<QueryStream<ReminderSwitchState>> RemindersApi::watchSwitches() const {
    // These are the tables behind ReminderSwitches::read(); a source added there needs its table
    // named here as well.
    return m_db->watch<ReminderSwitchState>({QStringLiteral("rule_templates"), QStringLiteral("kv_cache")},
                                            [db = m_db] { return ReminderSwitches(*db).read(); });
}

QFuture<Result<SwitchWrite>> RemindersApi::setServiceSwitch(QString key, bool on) const {
    return onData([db = m_db, key, on] { return ReminderSwitches(*db).setServiceSwitch(key, on); });
}

QFuture<Result<SwitchWrite>> RemindersApi::setTemplateEnabled(QString templateId, bool on) const {
    return onData(
        [db = m_db, templateId, on] { return ReminderSwitches(*db).setTemplateEnabled(templateId, on); });
}

} // namespace vd
