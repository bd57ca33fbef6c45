/*
 * Runs the honey harvest and bucket requests of ApiaryApi. Each one-shot call copies the database
 * handle and its arguments into a task for onData, which builds a short-lived service and hands
 * the outcome back as a future Result. Watching buckets skips onData and returns a stream straight
 * away.
 */
#include "data/services/apiary/public/apiary_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/apiary/bucket_service.h"
#include "data/services/apiary/honey_harvest_service.h"
#include "data/services/photos/photo_service.h"

namespace vd {

QFuture<Result<HoneyHarvestFormData>> ApiaryApi::loadHarvestForm(std::optional<QString> harvestId,
                                                                 std::optional<QString> sourceHiveId) const {
    return onData([db = m_db, harvestId, sourceHiveId] {
        return HoneyHarvestService(*db).load(harvestId, sourceHiveId);
    });
}

QFuture<Result<HoneyHarvestSaved>> ApiaryApi::saveHarvest(HoneyHarvestDraft draft) const {
    return onData([db = m_db, draft] { return HoneyHarvestService(*db).save(draft); });
}

QFuture<Result<int>> ApiaryApi::discardHarvestPhotos(QString harvestId) const {
    // The look-up and the deletion share one task, so the choice rests on what is stored when the
    // task runs, not when the call was made. A stored harvest gives 0 and loses no photo.
    return onData([db = m_db, harvestId] {
        // Only while the harvest was never saved: a saved one keeps its report.
        if (db->honeyHarvests().findById(harvestId))
            return 0;
        return PhotoService(*db).deleteAllFor(harvestId, EntityType::honeyHarvest);
    });
}

std::shared_ptr<QueryStream<std::vector<Bucket>>> ApiaryApi::watchBuckets() const {
    return BucketService(*m_db).watchAll();
}

QFuture<Result<std::optional<Bucket>>> ApiaryApi::bucket(QString bucketId) const {
    return onData([db = m_db, bucketId] { return BucketService(*db).get(bucketId); });
}

QFuture<Result<void>> ApiaryApi::saveBucket(BucketInput input) const {
    return onData([db = m_db, input] { BucketService(*db).save(input); });
}

QFuture<Result<bool>> ApiaryApi::deleteBucket(QString bucketId) const {
    return onData([db = m_db, bucketId] { return BucketService(*db).deleteBucket(bucketId); });
}

} // namespace vd
