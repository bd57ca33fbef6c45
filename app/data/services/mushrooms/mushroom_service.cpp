#include "data/services/mushrooms/mushroom_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {

const QString kFlushesTable = QStringLiteral("mushroom_flushes");

} // namespace

bool MushroomService::setStage(const QString& plantingId, MushroomStage stage) {
    return m_db.transaction([&] {
        return m_db.plantings().update(PlantingsCompanion{.mushroomStage = stage, .updatedAt = Clock::now()},
                                       QStringLiteral("\"id\" = ?"), {plantingId}) > 0;
    });
}

QString MushroomService::addFlush(const MushroomFlushEntry& flush) {
    const QDateTime now = Clock::now();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString notes = flush.notes.trimmed();
    m_db.mushroomFlushes().insert(
        MushroomFlushesCompanion{.id = id,
                                 .plantingId = flush.plantingId,
                                 .harvestedDate = flush.harvestedDate,
                                 .yieldAmount = flush.yieldAmount,
                                 .yieldUnit = flush.yieldUnit,
                                 .notes = notes.isEmpty() ? std::nullopt : std::optional<QString>(notes),
                                 .createdAt = now,
                                 .updatedAt = now});
    return id;
}

bool MushroomService::deleteFlush(const QString& flushId) {
    return TombstoneRepository(m_db).deleteAndRecord(kFlushesTable, flushId);
}

std::shared_ptr<QueryStream<std::vector<MushroomFlush>>>
MushroomService::watchFlushes(const QString& plantingId) {
    return m_db.watch<std::vector<MushroomFlush>>({kFlushesTable}, [plantingId](GardenDatabase& db) {
        return MushroomService(db).flushes(plantingId);
    });
}

std::vector<MushroomFlush> MushroomService::flushes(const QString& plantingId) {
    return m_db.mushroomFlushes().select(QStringLiteral("\"planting_id\" = ?"), {plantingId},
                                         QStringLiteral("\"harvested_date\" DESC"));
}

} // namespace vd
