#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/services/apiary/public/apiary_harvests_head.h"
#include "data/services/apiary/public/archived_hives_window.h"
#include "data/services/apiary/public/bucket_calibration.h"
#include "data/services/apiary/public/feed_rollup.h"
#include "data/services/apiary/public/hive_attention.h"
#include "data/services/apiary/public/hive_edit.h"
#include "data/services/apiary/public/hive_event_draft.h"
#include "data/services/apiary/public/hive_genetics.h"
#include "data/services/apiary/public/hive_inspection_entry.h"
#include "data/services/apiary/public/hive_list_window.h"
#include "data/services/apiary/public/hive_seasonal_inputs.h"
#include "data/services/apiary/public/hive_trends.h"
#include "data/services/apiary/public/honey_harvest_draft.h"
#include "data/services/apiary/public/honey_yield_report_data.h"
#include "data/services/apiary/public/inspection_draft.h"
#include "data/services/apiary/public/inspection_saved.h"
#include "data/services/apiary/public/mite_threshold.h"
#include "data/services/apiary/public/pending_swarm.h"
#include "data/services/apiary/public/queen_cell_draft.h"
#include "data/services/apiary/public/queen_edit.h"
#include "data/services/apiary/public/resolved_hive_location.h"
#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "data/services/apiary/public/treatment_label.h"
#include "data/services/apiary/public/varroa_analysis_data.h"
#include "data/services/apiary/public/winter_config_entry.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/apiary/public/winter_stores.h"
#include "data/services/properties/public/property_move_outcome.h"
#include "data/services/tasks/public/logged_target.h"
#include "data/tables/apiaries_table.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_location_periods_table.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/hives_table.h"
#include "data/tables/honey_harvests_table.h"
#include "data/tables/queen_cells_table.h"
#include "data/tables/queens_table.h"
#include "data/tables/treatment_types_table.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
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

// What the hive page says about the coming winter, for one hive now.
struct HiveWinterOutlook {
    // The readiness season is on: the verdict counts.
    bool inSeason = false;
    // The winter stores line shows (the season or the fall window).
    bool showStoresLine = false;
    std::optional<HiveWinterReadiness> readiness{};
    friend bool operator==(const HiveWinterOutlook&, const HiveWinterOutlook&) = default;
};

// A swarm logged from the event log: the new event and the queen that left with it, when known.
struct LoggedSwarm {
    QString eventId{};
    std::optional<QString> hiveName{};
    bool queenLeft = false;
    std::optional<QString> queenName{};
    friend bool operator==(const LoggedSwarm&, const LoggedSwarm&) = default;
};

// The apiary: hives, their records and stays, the yards, the writes of the hive screens and the
// tag sheet; inspections and queen cells, queens and swarms, a hive's care through the seasons,
// the honey harvests and their buckets, and the apiary's figures. Scoped figures take the scope's
// place id (none for every place) and, where the season decides, its latitude. Place-dependent calls take the
// place. The watch calls follow the tables they read (their queries run on the data thread); every other call
// answers once.
class ApiaryApi {
public:
    static constexpr qint64 kFreshReadingSeconds = 24 * 3600;

    explicit ApiaryApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<Hive>>> watchActiveHives(std::optional<QString> propertyId) const;
    // One window of the place's archived hives: those after `after` (from the first without one).
    // Its first read takes a window's worth and fixes where it ends; later reads, on any change of
    // the hives, take every hive up to that end, so the windows after it keep their places.
    std::shared_ptr<QueryStream<ArchivedHivesWindow>>
    watchArchivedHivesWindow(std::optional<QString> propertyId,
                             std::optional<ArchivedHiveCursor> after) const;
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
    std::shared_ptr<QueryStream<ApiaryHarvestsHead>> watchApiaryHarvests(int newest) const;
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

    // Inspections and the queen cells the form writes at once.
    QFuture<Result<InspectionSaved>> saveInspection(InspectionDraft draft) const;
    // Photos added to an inspection that was then abandoned.
    QFuture<Result<int>> discardInspectionPhotos(QString inspectionId) const;
    QFuture<Result<int>> inspectionPhotoCount(QString inspectionId) const;

    QFuture<Result<QStringList>> addQueenCells(QString hiveId, QueenCellDraft draft) const;
    QFuture<Result<void>> setQueenCellStatus(QString cellId, QueenCellStatus status) const;
    QFuture<Result<bool>> removeQueenCell(QString cellId) const;

    // Follows the hive's queens and events.
    std::shared_ptr<QueryStream<PostSwarmContext>> watchPostSwarmContext(QString hiveId) const;

    // A hive's care through the seasons: its feedings rolled up, its winter records and the
    // newest temperature the feeding advice weighs.
    // Newest winter first; follows the winter records.
    std::shared_ptr<QueryStream<std::vector<HiveWinterConfig>>> watchWinterConfigs(QString hiveId) const;
    QFuture<Result<WinterConfigSaved>> addWinter(QString hiveId, int winterStartYear,
                                                 WinterConfigEntry entry) const;
    QFuture<Result<void>> editWinter(QString configId, WinterConfigEntry entry) const;
    QFuture<Result<bool>> deleteWinter(QString configId) const;

    // The hive's feedings by winter at the latitude, newest first; follows the hive's events.
    std::shared_ptr<QueryStream<std::vector<WinterFeed>>>
    watchWinterFeedHistory(QString hiveId, std::optional<double> latitude) const;
    QFuture<Result<FeedRollup>> feedForRange(QString hiveId, QDateTime start, QDateTime end) const;
    QFuture<Result<FeedRollup>> feedForWinter(QString hiveId, int winterStartYear,
                                              std::optional<double> latitude) const;
    // The hive's current equipment (none clears it), logged as an equipment change; as stored.
    QFuture<Result<std::optional<HiveEquipment>>> saveEquipment(QString hiveId,
                                                                std::optional<HiveEquipment> equipment) const;
    // A new or corrected hive event (a new treatment with its re-test and treatment row); its id.
    QFuture<Result<QString>> saveEvent(HiveEventDraft draft) const;
    // Ends the current queen and writes the swarm event.
    QFuture<Result<LoggedSwarm>> recordSwarm(QString hiveId, std::optional<QString> notes,
                                             QDateTime at) const;
    // The hive's winter verdict and stores where it stands, by the profile's mite threshold, for a
    // winter of `severity` (the climate normals that tell it are the weather door's).
    QFuture<Result<HiveWinterOutlook>> winterOutlook(QString hiveId,
                                                     WinterSeverity severity = WinterSeverity::average) const;
    // The feedings of the winter holding today, by the hemisphere of where the hive stands now.
    QFuture<Result<FeedRollup>> feedThisWinter(QString hiveId) const;
    // The hive's stores now: the latest honey count since this winter began, its equipment's
    // pounds per counted unit and the sugar fed this winter. An archived or unknown hive counts too.
    QFuture<Result<WinterStores>> storesNow(QString hiveId) const;
    // The summer-dearth verdict of an active hive while its place's heat-based season is closed;
    // none otherwise.
    QFuture<Result<std::optional<HiveDearthReadiness>>> dearthReadiness(QString hiveId) const;
    // The active place's newest temperature (°F) when the reading is less than a day old at `now`.
    QFuture<Result<std::optional<double>>> freshTemperatureF(QDateTime now) const;

    // Queens and swarms: replacing, editing and recording queens, and a swarm's catch and undo.
    QFuture<Result<std::optional<QString>>> replaceQueen(QueenReplacement replacement) const;
    QFuture<Result<void>> editQueen(QueenEdit edit) const;
    QFuture<Result<QString>> addQueenAfterSwarm(QueenAfterSwarm queen) const;
    QFuture<Result<std::vector<QueenParentOption>>> parentOptions(QString queenId) const;
    QFuture<Result<std::vector<Hive>>> otherActiveHives(QString hiveId) const;

    // Follows the hive's queens and events.
    std::shared_ptr<QueryStream<std::optional<PendingSwarm>>> watchPendingSwarm(QString hiveId) const;
    QFuture<Result<void>> catchSwarm(QString eventId, QString targetHiveId) const;
    QFuture<Result<QString>> catchIntoNewHive(QString eventId, SwarmHive hive) const;
    QFuture<Result<void>> undoSwarm(QString eventId) const;

    // The honey harvest form and the saved buckets behind its bucket measure.
    QFuture<Result<HoneyHarvestFormData>> loadHarvestForm(std::optional<QString> harvestId,
                                                          std::optional<QString> sourceHiveId) const;
    QFuture<Result<HoneyHarvestSaved>> saveHarvest(HoneyHarvestDraft draft) const;
    // Lab report photos added to a new harvest that was then left unsaved.
    QFuture<Result<int>> discardHarvestPhotos(QString harvestId) const;

    std::shared_ptr<QueryStream<std::vector<Bucket>>> watchBuckets() const;
    QFuture<Result<std::optional<Bucket>>> bucket(QString bucketId) const;
    QFuture<Result<void>> saveBucket(BucketInput input) const;
    QFuture<Result<bool>> deleteBucket(QString bucketId) const;

    // The figures: a hive's trends and yearly roll-up, the varroa and honey reports' data and a
    // queen's genetics.
    QFuture<Result<HiveTrends>> hiveTrends(QString hiveId, int limit) const;
    // Follows the hive's inspections and the profile's thresholds.
    std::shared_ptr<QueryStream<HiveTrends>> watchHiveTrends(QString hiveId, int limit) const;
    std::shared_ptr<QueryStream<HiveYearlyRollup>> watchHiveYearlyRollup(QString hiveId) const;

    QFuture<Result<VarroaAnalysisData>> varroaAnalysis(std::optional<QString> scopePropertyId,
                                                       std::optional<double> latitude) const;
    QFuture<Result<HoneyYieldReportData>> honeyYield(int year, std::optional<Units> units,
                                                     std::optional<QString> scopePropertyId) const;
    // Follows the harvest tables, so the report follows a harvest saved from its form.
    std::shared_ptr<QueryStream<HoneyYieldReportData>>
    watchHoneyYield(int year, std::optional<Units> units, std::optional<QString> scopePropertyId) const;

    QFuture<Result<std::optional<HiveGenetics>>> currentGenetics(QString hiveId) const;
    QFuture<Result<HiveGenetics>> queenGenetics(Queen queen) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
