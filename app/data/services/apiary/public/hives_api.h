#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/apiary/public/apiaries_row.h"
#include "data/services/apiary/public/archived_hives_window.h"
#include "data/services/apiary/public/hive_edit.h"
#include "data/services/apiary/public/hive_event_draft.h"
#include "data/services/apiary/public/hive_events_row.h"
#include "data/services/apiary/public/hive_list_window.h"
#include "data/services/apiary/public/hive_location_periods_row.h"
#include "data/services/apiary/public/hives_row.h"
#include "data/services/apiary/public/mite_threshold.h"
#include "data/services/apiary/public/resolved_hive_location.h"
#include "data/services/apiary/public/treatment_label.h"
#include "data/services/apiary/public/winter_stores.h"
#include "data/services/catalogue/public/treatment_types_row.h"
#include "data/services/properties/public/property_move_outcome.h"
#include "data/stream/query_stream.h"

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

// The hives and their equipment: the hives, their yards and stays, the hive list and cards, the
// writes of the hive screens (adding, editing, moving, archiving), the event log and the treatment
// catalogue it picks from, the hive alert settings and the tag sheet. The watch calls follow the
// tables they read (their queries run on the data thread); every other call answers once.
class HivesApi {
public:
    explicit HivesApi(std::shared_ptr<GardenDatabase> db);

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
    QFuture<Result<bool>> deleteEvent(QString eventId) const;
    // Writes the tag sheet of these hives (the active place's when none are named) into `folder`;
    // the file's path.
    QFuture<Result<QString>> writeTagSheet(QStringList hiveIds, std::optional<QString> propertyId,
                                           QString folder) const;
    QFuture<Result<QStringList>> activeHiveIds() const;
    QFuture<Result<std::optional<QString>>> hiveName(QString hiveId) const;
    // The treatment catalogue: one kind's entries by name (following every change of it), the
    // cadence of a treatment's newest application that had one, and a treatment of the user's own.
    std::shared_ptr<QueryStream<std::vector<TreatmentType>>> watchTreatments(TreatmentTargetKind kind) const;
    QFuture<Result<TreatmentCadence>> lastUsedTreatmentCadence(QString treatmentTypeId) const;
    // The entry as stored; none when it cannot be read back.
    QFuture<Result<std::optional<TreatmentType>>> addOwnTreatment(QString name,
                                                                  TreatmentTargetKind kind) const;
    // The hive's current equipment (none clears it), logged as an equipment change; as stored.
    QFuture<Result<std::optional<HiveEquipment>>> saveEquipment(QString hiveId,
                                                                std::optional<HiveEquipment> equipment) const;
    // A new or corrected hive event (a new treatment with its re-test and treatment row); its id.
    QFuture<Result<QString>> saveEvent(HiveEventDraft draft) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
