#include "data/services/tasks/reminder_work_checks.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/flocks_table.h"
#include "data/tables/reminders_table.h"
#include "data/tables/rule_templates_table.h"
#include "platform/clock.h"

#include <nlohmann/json.hpp>

namespace vd {

namespace {

SqlFilter activeFlockFilter(GardenDatabase& db) {
    auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("f.property_id"),
                                                         ActivePropertyRepository(db).resolveReadOnly());
    owned.sql = QStringLiteral("f.status = 'active' AND ") + owned.sql;
    return owned;
}

} // namespace

bool anyFlockUnloggedToday(GardenDatabase& db) {
    // Today of the property's calendar, as the rule engine and the egg form count it.
    const QDateTime today = propertyDateTime(propertyNow().date(), QTime(0, 0));
    auto filter = activeFlockFilter(db);
    filter.binds.push_back(std::int64_t{today.toSecsSinceEpoch()});
    return db
        .selectFirst(QStringLiteral("SELECT 1 FROM flocks f WHERE ") + filter.sql +
                         QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM egg_logs e WHERE e.flock_id = f.id "
                                        "AND e.logged_for_date >= ?) LIMIT 1"),
                     filter.binds)
        .has_value();
}

bool anyActiveHiveOverdue(GardenDatabase& db, int days) {
    const std::int64_t cutoff = Clock::nowSeconds() - std::int64_t{days} * 86'400;
    return db
        .selectFirst(QStringLiteral("SELECT 1 FROM hives h WHERE h.status = 'active' AND NOT EXISTS "
                                    "(SELECT 1 FROM hive_inspections i WHERE i.hive_id = h.id "
                                    "AND i.inspected_at >= ?) LIMIT 1"),
                     {cutoff})
        .has_value();
}

int bundleInspectionDays(GardenDatabase& db, const Reminder& reminder) {
    if (!reminder.ruleTemplateId)
        return kDefaultInspectionDays;
    const auto rule = db.ruleTemplates().findById(*reminder.ruleTemplateId);
    if (!rule)
        return kDefaultInspectionDays;
    const auto trigger = nlohmann::json::parse(rule->triggerDefinitionJson.toStdString(), nullptr, false);
    if (!trigger.is_object())
        return kDefaultInspectionDays;
    const auto days = trigger.find("days");
    if (days == trigger.end() || !days->is_number_integer())
        return kDefaultInspectionDays;
    return days->get<int>();
}

bool anyHiveOverdue(GardenDatabase& db, const Reminder& reminder) {
    return anyActiveHiveOverdue(db, bundleInspectionDays(db, reminder));
}

QStringList bundleHiveIds(GardenDatabase& db, const Reminder& reminder) {
    const std::int64_t cutoff =
        Clock::nowSeconds() - std::int64_t{bundleInspectionDays(db, reminder)} * 86'400;
    auto owned = ActivePropertyRepository::ownedOrLegacy(QStringLiteral("h.property_id"),
                                                         ActivePropertyRepository(db).resolveReadOnly());
    SqlValues binds{cutoff};
    binds.insert(binds.end(), owned.binds.begin(), owned.binds.end());
    QStringList ids;
    for (const auto& row :
         db.select(QStringLiteral("SELECT h.id AS id FROM hives h WHERE h.status = 'active' AND NOT EXISTS "
                                  "(SELECT 1 FROM hive_inspections i WHERE i.hive_id = h.id "
                                  "AND i.inspected_at >= ?) AND ") +
                       owned.sql + QStringLiteral(" ORDER BY h.rowid"),
                   binds))
        ids << row.text(QStringLiteral("id"));
    return ids;
}

std::vector<Flock> activeFlocksOfActivePlace(GardenDatabase& db) {
    const auto filter = activeFlockFilter(db);
    std::vector<Flock> flocks;
    for (const auto& row : db.select(QStringLiteral("SELECT f.* FROM flocks f WHERE ") + filter.sql +
                                         QStringLiteral(" ORDER BY f.rowid"),
                                     filter.binds))
        flocks.push_back(Flock::fromResult(row));
    return flocks;
}

} // namespace vd
