#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/apiary/public/apiary_harvests_head.h"
#include "data/services/apiary/public/bucket_calibration.h"
#include "data/services/apiary/public/feed_rollup.h"
#include "data/services/apiary/public/hive_winter_configs_row.h"
#include "data/services/apiary/public/hive_winter_outlook.h"
#include "data/services/apiary/public/honey_harvest_draft.h"
#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "data/services/apiary/public/winter_config_entry.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/apiary/public/winter_stores.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Honey and feeding: the honey harvests and their form, the saved buckets behind its bucket measure,
// and a hive's care through the seasons: its feedings rolled up, its winter records, stores and
// readiness, and the newest temperature the feeding advice weighs. The watch calls follow the
// tables they read; every other call answers once.
class HoneyFeedingApi {
public:
    explicit HoneyFeedingApi(std::shared_ptr<GardenDatabase> db);

    std::shared_ptr<QueryStream<std::vector<HoneyHarvest>>> watchHarvests(QString hiveId) const;
    std::shared_ptr<QueryStream<ApiaryHarvestsHead>> watchApiaryHarvests(int newest) const;
    QFuture<Result<bool>> deleteHarvest(QString harvestId) const;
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
    QFuture<Result<HoneyHarvestFormData>> loadHarvestForm(std::optional<QString> harvestId,
                                                          std::optional<QString> sourceHiveId) const;
    QFuture<Result<HoneyHarvestSaved>> saveHarvest(HoneyHarvestDraft draft) const;
    // Lab report photos added to a new harvest that was then left unsaved.
    QFuture<Result<int>> discardHarvestPhotos(QString harvestId) const;
    std::shared_ptr<QueryStream<std::vector<Bucket>>> watchBuckets() const;
    QFuture<Result<std::optional<Bucket>>> bucket(QString bucketId) const;
    QFuture<Result<void>> saveBucket(BucketInput input) const;
    QFuture<Result<bool>> deleteBucket(QString bucketId) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
