#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/hive_mutator.h"
#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/hive_seasonal_inputs.h"

#include "data/services/apiary/hive_log_mutator.h"
#include "data/services/tasks/logged_target.h"
#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The apiary: hives, their records and stays, the yards, the writes of the hive screens and the
// tag sheet. Place-dependent calls take the place. The watch calls follow the tables they read
// (their queries run on the data thread); every other call answers once.
class ApiaryApi {
public:
    explicit ApiaryApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<Hive>>> watchActiveHives(std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<std::optional<Hive>>> watchHive(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<Apiary>>> watchApiaries() const;
    std::shared_ptr<QueryStream<std::vector<HiveLocationPeriod>>> watchStays(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<HiveEvent>>> watchEvents(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<HiveInspection>>> watchInspections(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<HoneyHarvest>>> watchHarvests(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<QueenCell>>> watchQueenCells(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<Queen>>> watchQueens(QString hiveId) const;
    std::shared_ptr<QueryStream<std::optional<Queen>>> watchCurrentQueen(QString hiveId) const;
    std::shared_ptr<QueryStream<std::vector<HoneyHarvest>>> watchApiaryHarvests() const;

    QFuture<Result<std::vector<Hive>>> emptyHives(QString exceptHiveId) const;
    QFuture<Result<ResolvedHiveLocation>> resolveLocation(QString hiveId, QDateTime at,
                                                          std::optional<QString> propertyId) const;

    QFuture<Result<QString>> addHive(NewHive hive) const;
    QFuture<Result<void>> editHive(QString hiveId, HiveEdit edit) const;
    QFuture<Result<void>> archiveHive(QString hiveId, ArchivedReason reason) const;
    QFuture<Result<void>> restoreHive(QString hiveId) const;
    QFuture<Result<void>> moveToNewHome(QString hiveId, HiveMoveDestination destination) const;
    QFuture<Result<void>> moveAway(QString hiveId, HiveMoveDestination destination,
                                   std::optional<HiveMovePurpose> purpose, QDateTime movedOn) const;
    QFuture<Result<void>> returnHome(QString hiveId) const;
    QFuture<Result<PropertyMoveOutcome>> moveToProperty(QString hiveId, QString propertyId) const;
    QFuture<Result<bool>> deleteInspection(QString inspectionId) const;
    QFuture<Result<bool>> deleteHarvest(QString harvestId) const;
    QFuture<Result<bool>> deleteEvent(QString eventId) const;

    // Writes the tag sheet of these hives (the active place's when none are named) into `folder`;
    // the file's path.
    QFuture<Result<QString>> writeTagSheet(QStringList hiveIds, std::optional<QString> propertyId,
                                           QString folder) const;

    // Every active hive with when it was last inspected, following the file.
    std::shared_ptr<QueryStream<std::vector<LoggedTarget>>> watchHivesWithLastInspection() const;
    QFuture<Result<QStringList>> activeHiveIds() const;
    QFuture<Result<std::optional<QString>>> hiveName(QString hiveId) const;

    QFuture<Result<void>> logInspection(HiveInspectionEntry entry) const;
    QFuture<Result<void>> logHarvest(HoneyHarvestEntry entry) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
