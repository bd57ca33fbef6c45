#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/feed_rollup.h"
#include "data/services/apiary/hive_event_mutator.h"
#include "data/services/apiary/summer_dearth_readiness.h"
#include "data/services/apiary/winter_config_service.h"
#include "data/services/apiary/winter_readiness.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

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

// The care of a hive through the seasons: its feedings rolled up, its winter records and the
// newest temperature the feeding advice weighs.
class HiveCareApi {
public:
    static constexpr qint64 kFreshReadingSeconds = 24 * 3600;

    explicit HiveCareApi(std::shared_ptr<GardenDatabase> db);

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
    // The hive's inspection report as a PDF in the reports folder (its earlier ones removed), in
    // the language's texts; the file's path. Inspections before `start` are left out.
    QFuture<Result<QString>> writeInspectionPdf(QString hiveId, std::optional<QDateTime> start,
                                                QString languageCode) const;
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

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
