/*
 * Reads the database around a reminder's form: it counts a target's rows in the log table of one
 * kind of work, and follows a planting to its variety, crop and linked plots.
 */
#include "data/services/tasks/reminder_action_queries.h"

#include "data/db/garden_database.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"

#include <QSet>

namespace vd {

namespace {

struct LogTable {
    const char* table;
    const char* targetColumn;
};

// By WorkLog.
constexpr LogTable kLogTables[] = {
    {"honey_harvests", "hive_id"}, {"hive_inspections", "hive_id"},      {"egg_logs", "flock_id"},
    {"flock_events", "flock_id"},  {"livestock_events", "livestock_id"},
};

} // namespace

std::int64_t ReminderActionQueries::logCount(WorkLog log, const QString& targetId) {
    // The enum value is the index, so the rows of `kLogTables` must stand in the order of
    // `WorkLog`: flockEvent is 3 and counts flock_events by flock_id.
    const LogTable& t = kLogTables[static_cast<int>(log)];
    return m_db.tableNamed(QString::fromLatin1(t.table))
        ->count(u'"' + QString::fromLatin1(t.targetColumn) + QStringLiteral("\" = ?"), {targetId});
}

std::optional<SuccessionSowing> ReminderActionQueries::successionSowing(const QString& plantingId) {
    const auto planting = m_db.plantings().findById(plantingId);
    if (!planting)
        return std::nullopt;
    SuccessionSowing sowing;
    if (const auto variety = m_db.varieties().findById(planting->varietyId))
        sowing.crop = m_db.crops().findById(variety->cropId);
    // The set drops a plot linked more than once; its iteration order is not fixed, so `plotIds`
    // comes in no particular order.
    QSet<QString> plots;
    for (const auto& link :
         m_db.plantingZones().select(QStringLiteral("\"planting_id\" = ?"), {planting->id}))
        plots.insert(link.zoneId);
    sowing.plotIds = QStringList(plots.cbegin(), plots.cend());
    return sowing;
}

} // namespace vd
