#pragma once

#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/tables/hydro_solution_logs_table.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One entry for a planting's solution log. The log sheet decides which measurements an action
// needs; the service writes what it is given.
struct HydroLogEntry {
    QString plantingId = {};
    HydroSolutionAction action = HydroSolutionAction::reading;
    QDateTime loggedAt = {};
    std::optional<double> ec = std::nullopt; // mS/cm
    std::optional<double> ph = std::nullopt;
    std::optional<double> solutionTempC = std::nullopt;
    std::optional<double> volumeAdded = std::nullopt;
    std::optional<HydroVolumeUnit> volumeAddedUnit = std::nullopt;
    QString notes = {}; // trimmed; blank is stored as none
};

// The target EC and pH band of a planting.
struct HydroTargetBand {
    double ecMin = 0;
    double ecMax = 0;
    double phMin = 0;
    double phMax = 0;
};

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
