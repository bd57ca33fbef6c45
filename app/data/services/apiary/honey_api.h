#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/services/apiary/bucket_service.h"
#include "data/services/apiary/honey_harvest_service.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The honey harvest form's door and the saved buckets behind its bucket measure.
class HoneyApi {
public:
    explicit HoneyApi(std::shared_ptr<GardenDatabase> db);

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
