#include "data/services/apiary/honey_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/photos/photo_service.h"

namespace vd {

HoneyApi::HoneyApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<HoneyHarvestFormData>> HoneyApi::loadHarvestForm(std::optional<QString> harvestId,
                                                                std::optional<QString> sourceHiveId) const {
    return onData([db = m_db, harvestId, sourceHiveId] {
        return HoneyHarvestService(*db).load(harvestId, sourceHiveId);
    });
}

QFuture<Result<HoneyHarvestSaved>> HoneyApi::saveHarvest(HoneyHarvestDraft draft) const {
    return onData([db = m_db, draft] { return HoneyHarvestService(*db).save(draft); });
}

QFuture<Result<int>> HoneyApi::discardHarvestPhotos(QString harvestId) const {
    return onData([db = m_db, harvestId] {
        // Only while the harvest was never saved: a saved one keeps its report.
        if (db->honeyHarvests().findById(harvestId))
            return 0;
        return PhotoService(*db).deleteAllFor(harvestId, EntityType::honeyHarvest);
    });
}

std::shared_ptr<QueryStream<std::vector<Bucket>>> HoneyApi::watchBuckets() const {
    return BucketService(*m_db).watchAll();
}

QFuture<Result<std::optional<Bucket>>> HoneyApi::bucket(QString bucketId) const {
    return onData([db = m_db, bucketId] { return BucketService(*db).get(bucketId); });
}

QFuture<Result<void>> HoneyApi::saveBucket(BucketInput input) const {
    return onData([db = m_db, input] { BucketService(*db).save(input); });
}

QFuture<Result<bool>> HoneyApi::deleteBucket(QString bucketId) const {
    return onData([db = m_db, bucketId] { return BucketService(*db).deleteBucket(bucketId); });
}

} // namespace vd
