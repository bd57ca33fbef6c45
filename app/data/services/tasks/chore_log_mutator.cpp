#include "data/services/tasks/chore_log_mutator.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/tables/compost_events_table.h"
#include "data/tables/watering_events_table.h"
#include "platform/clock.h"

namespace vd {

ChoreLogMutator::ChoreLogMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QStringList ChoreLogMutator::logWatering(const QStringList& plantingIds, std::optional<double> depthInches) {
    const QDateTime now = Clock::now();
    QStringList ids;
    m_db.transaction([&] {
        if (plantingIds.isEmpty()) {
            ids << m_newId();
            m_db.wateringEvents().insert(
                WateringEventsCompanion{.id = ids.back(), .occurredAt = now, .depthInches = depthInches});
            return;
        }
        for (const auto& plantingId : plantingIds) {
            ids << m_newId();
            m_db.wateringEvents().insert(WateringEventsCompanion{
                .id = ids.back(), .occurredAt = now, .plantingId = plantingId, .depthInches = depthInches});
        }
    });
    return ids;
}

QString ChoreLogMutator::logCompost(const QString& binId, CompostEventType type,
                                    std::optional<double> tempF) {
    const QString id = m_newId();
    m_db.compostEvents().insert(CompostEventsCompanion{
        .id = id, .binId = binId, .type = type, .occurredAt = Clock::now(), .tempF = tempF});
    return id;
}

} // namespace vd
