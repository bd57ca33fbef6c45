#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/hive_attention_check.h"
#include "data/services/apiary/hive_list_queries.h"
#include "data/services/apiary/hive_mutator.h"
#include "data/services/apiary/hive_queries.h"
#include "data/services/apiary/hive_seasonal_inputs.h"
#include "data/services/apiary/mite_threshold.h"
#include "data/services/apiary/treatment_catalogue.h"

#include "data/services/apiary/hive_log_mutator.h"
#include "data/services/tasks/logged_target.h"
#include <QFuture>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The hive alert settings of the profile.
struct HiveAlertSettings {
    int varroa = MiteThreshold::kDefaultAlert;
    int broodPatternMin = 2;
    int temperamentMax = 4;
    int staleDays = 14;
    int minSamples = 6;
    int miteFallbackLeadWeeks = 8;
    bool heritabilityWeighted = false;
    friend bool operator==(const HiveAlertSettings&, const HiveAlertSettings&) = default;
};

// The apiary: hives, their records and stays, the yards, the writes of the hive screens and the
// tag sheet. Place-dependent calls take the place. The watch calls follow the tables they read
// (their queries run on the data thread); every other call answers once.
class ApiaryApi {
public:
    explicit ApiaryApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<Hive>>> watchActiveHives(std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<std::vector<Hive>>>
    watchArchivedHives(std::optional<QString> propertyId) const;
    std::shared_ptr<QueryStream<int>> watchArchivedHiveCount(std::optional<QString> propertyId) const;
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
    // Follows the hive's queens and inspections and the profile's thresholds; `now` is read on
    // every run.
    std::shared_ptr<QueryStream<HiveCardSummary>> watchHiveCard(QString hiveId,
                                                                std::function<QDateTime()> now) const;
    // The cards of these hives in their order, read together: one window of the list is one
    // query, run again on a change of these hives' queens or inspections, or of the profile.
    std::shared_ptr<QueryStream<std::vector<HiveCardSummary>>>
    watchHiveCards(QStringList hiveIds, std::function<QDateTime()> now) const;
    // The hive list's sections and counts, following the hives and the yards.
    std::shared_ptr<QueryStream<HiveListOutline>> watchHiveListOutline(HiveListScope scope) const;
    // One window of the hive list: the hives after `after` (from the start without one). Its first
    // read takes a window's worth and fixes where it ends; later reads, on any change of the hives
    // or the yards, take every hive up to that end, so the windows after it keep their places.
    std::shared_ptr<QueryStream<HiveListWindow>>
    watchHiveListWindow(HiveListScope scope, std::optional<HiveListCursor> after) const;
    // Every hive the list shows, by name.
    QFuture<Result<QStringList>> listedHiveIds(HiveListScope scope) const;

    QFuture<Result<std::vector<Hive>>> emptyHives(QString exceptHiveId) const;
    QFuture<Result<ResolvedHiveLocation>> resolveLocation(QString hiveId, QDateTime at,
                                                          std::optional<QString> propertyId) const;

    // The seven alert settings of the profile, written together.
    QFuture<Result<void>> saveAlertSettings(HiveAlertSettings settings) const;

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

    // The treatment catalogue: one kind's entries by name (following every change of it), the
    // cadence of a treatment's newest application that had one, and a treatment of the user's own.
    std::shared_ptr<QueryStream<std::vector<TreatmentType>>> watchTreatments(TreatmentTargetKind kind) const;
    QFuture<Result<TreatmentCadence>> lastUsedTreatmentCadence(QString treatmentTypeId) const;
    // The entry as stored; none when it cannot be read back.
    QFuture<Result<std::optional<TreatmentType>>> addOwnTreatment(QString name,
                                                                  TreatmentTargetKind kind) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
