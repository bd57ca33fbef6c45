#pragma once

#include "data/enums.h"
#include "data/services/hydroponics/public/hydro_log_entry.h"
#include "data/stream/query_stream.h"
#include "data/tables/hydro_solution_logs_table.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// What the system records about plantings grown in nutrient solution: the target band and the
// solution log. Writing a log completes the open hydroponic reminders it answers, in the same
// transaction. Database errors reach the caller.
class HydroService {
public:
    explicit HydroService(GardenDatabase& db)
        : m_db(db) {}

    // The keys the hydroponic reminders carry as their whole notes.
    static QString checkReminderKey(const QString& plantingId);
    static QString fullChangeReminderKey(const QString& plantingId);

    // The planting's log, newest first; emits again whenever the log table changes.
    std::shared_ptr<QueryStream<std::vector<HydroSolutionLog>>> watchLogs(const QString& plantingId);
    std::vector<HydroSolutionLog> logs(const QString& plantingId);

    // Sets the four target columns. False when no planting has that id.
    bool setTargets(const QString& plantingId, const HydroTargetBand& band);
    // Inserts the entry and completes the pending, fired or snoozed reminders it answers: the
    // check reminder always, the full-change reminder too after a full change or a clean flush.
    // Nothing is written when either step fails. The new log's id.
    QString addLog(const HydroLogEntry& entry);
    // Deletes the entry with a tombstone for sync. False when there was none.
    bool deleteLog(const QString& logId);

private:
    void clearRemindersAfterLog(const QString& plantingId, HydroSolutionAction action, const QDateTime& now);

    GardenDatabase& m_db;
};

} // namespace vd
