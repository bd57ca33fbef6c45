#pragma once

#include "data/api/result.h"
#include "data/services/mushrooms/public/mushroom_flush_entry.h"
#include "data/services/mushrooms/public/mushroom_flushes_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// A mushroom growing's stage and its harvests (flushes).
class MushroomsApi {
public:
    explicit MushroomsApi(std::shared_ptr<GardenDatabase> db);

    // The planting's flushes, newest first; follows its table.
    std::shared_ptr<QueryStream<std::vector<MushroomFlush>>> watchFlushes(const QString& plantingId) const;
    QFuture<Result<void>> logFlush(MushroomFlushEntry flush) const;
    QFuture<Result<void>> deleteFlush(QString flushId) const;
    QFuture<Result<void>> setStage(QString plantingId, MushroomStage stage) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
