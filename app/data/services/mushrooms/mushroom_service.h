#pragma once

#include "data/enums.h"
#include "data/services/mushrooms/public/mushroom_flush_entry.h"
#include "data/stream/query_stream.h"
#include "data/tables/mushroom_flushes_table.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The life of a mushroom planting: its stage, kept on the planting, and its flushes. Stages may
// follow one another in any order. Database errors reach the caller.
class MushroomService {
public:
    explicit MushroomService(GardenDatabase& db)
        : m_db(db) {}

    // Rewrites the stage (also the one it has). False when no planting has that id.
    bool setStage(const QString& plantingId, MushroomStage stage);
    // The new flush's id.
    QString addFlush(const MushroomFlushEntry& flush);
    // Deletes the flush with a tombstone for sync; the stage stays. False when there was none.
    bool deleteFlush(const QString& flushId);

    // The planting's flushes, newest harvest first; emits again whenever the flush table changes.
    std::shared_ptr<QueryStream<std::vector<MushroomFlush>>> watchFlushes(const QString& plantingId);
    std::vector<MushroomFlush> flushes(const QString& plantingId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
