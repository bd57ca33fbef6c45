#pragma once

#include "data/services/apiary/public/winter_readiness.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/treatments_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <vector>

namespace vd {

class GardenDatabase;

// What the readiness, mite and yard rules read of the largest apiary tables, each in one pass
// and only the columns those rules use; every other field of the rows stays empty. A whole-apiary
// report reads tens of thousands of these rows, and whole typed rows (every column, three
// local-time dates each) cost several times the reading itself. A rule that starts reading
// another field must add its column here. Times come in UTC (the same instants), but for the
// harvests' local ones, as the row layer gives them. Rows whose used
// columns cannot be read are logged and left out, as the row layer does.
class ApiaryRuleReads {
public:
    // The statements, for a floor that reads the same rows and columns; each read first asks its
    // table's highest row number, to size its list once.
    static const char* const kInspectionsSizeSql;
    static const char* const kEventsSizeSql;
    static const char* const kHiveTreatmentsSizeSql;
    static const char* const kHarvestsSizeSql;
    static const char* const kInspectionsSql;
    static const char* const kEventsSql;
    static const char* const kHiveTreatmentsSql;
    static const char* const kHarvestsSql;

    // Inspections that counted mites (with their sample size), bees or honey frames, in stored order.
    static std::vector<InspectionCounts> inspections(GardenDatabase& db);
    // What the rules find in `inspections` from `from` on, for rules that look no further back
    // but for each hive's latest mite count, and take of each hive only its newest frames of bees,
    // newest frames of honey and newest mite count (each the first stored at its instant): those
    // three rows of each hive, of the counts each is the newest of (the frames only from `from`
    // on), one row for an inspection that is newest of several. Read from the kept newest counts
    // (HiveReadinessTally), so a report's cost follows its hives, not the years kept.
    static std::vector<InspectionCounts> inspectionsFrom(GardenDatabase& db, const QDateTime& from);
    // Mite counts, manual treatments, feedings and losses, in stored order: hive, type, time,
    // value, feed type and feed unit.
    static std::vector<HiveEvent> events(GardenDatabase& db);
    // Treatments of hives: target, time and treatment type.
    static std::vector<Treatment> hiveTreatments(GardenDatabase& db);

    // The rows of `events` the readiness, mite and yard rules can take something from: feedings
    // from `fedSince` on (none before it counts), the losses from `lostFrom` to `lostTo` (the yard
    // comparison's, ApiaryYardRollupService::lossWindow), of the mite counts only each hive's newest
    // with a value (the first stored at its instant) and of the manual treatments each hive's
    // newest, as only those are ever compared; but every manual treatment of a hive with a
    // treatment logged at its newest's time, which may make that one another kind's (see
    // miteTreatments). Read from the kept newest counts (HiveReadinessTally) and indexes.
    static std::vector<HiveEvent> readinessEvents(GardenDatabase& db, const QDateTime& fedSince,
                                                  const QDateTime& lostFrom, const QDateTime& lostTo);
    // inspectionsFrom(db, from) and readinessEvents(db, from, lostFrom, lostTo) together, off one
    // read of the kept newest counts.
    struct ReadinessRecords {
        std::vector<InspectionCounts> inspections;
        std::vector<HiveEvent> events;
    };
    static ReadinessRecords readinessRecords(GardenDatabase& db, const QDateTime& from,
                                             const QDateTime& lostFrom, const QDateTime& lostTo);
    // The rows of `hiveTreatments` that can change a hive's mite evidence (HiveMiteEvidence):
    // each hive's newest treatment of a varroa type, and treatments of other types at the instant
    // of a manual "treated" event in `events` (as readinessEvents gives them) of the same hive,
    // which make that event another kind's.
    static std::vector<Treatment> miteTreatments(GardenDatabase& db, const QSet<QString>& varroaTypeIds,
                                                 const std::vector<HiveEvent>& events);
    // Every harvest, oldest first: hive, time, amount, unit, moisture, frames pulled and left
    // behind, whether all surplus was taken.
    static std::vector<HoneyHarvest> harvests(GardenDatabase& db);
    // The rows of `harvests` from `from` on, in its order, through the time index; their times in
    // UTC (the same instants), which the readiness and yard rules compare without a zone look-up.
    static std::vector<HoneyHarvest> harvestsFrom(GardenDatabase& db, const QDateTime& from);
    // Whether there is a harvest and every one was logged by volume, as the unit of a table of
    // every harvest follows (canonicalHoneyUnitForHarvests).
    static bool harvestsAllByVolume(GardenDatabase& db);
    // The queens that ended by swarming, in stored order: hive, end reason and end date (local, as
    // the row layer gives it).
    static std::vector<Queen> swarmedQueens(GardenDatabase& db);
    // The rows of `swarmedQueens` that ended from `from` on.
    static std::vector<Queen> swarmedQueensFrom(GardenDatabase& db, const QDateTime& from);
};

} // namespace vd
