/*
 * Writes livestock event rows, giving each a fresh id from an injectable source and handing that
 * id back to the caller.
 */
#include "data/services/animals/animal_log_mutator.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/tables/livestock_events_table.h"

namespace vd {

// An empty newId falls back to newUuid, so m_newId can be called unchecked; calling an empty
// std::function would throw.
AnimalLogMutator::AnimalLogMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString AnimalLogMutator::logLivestockEvent(const LivestockEventEntry& entry) {
    const QString id = m_newId();
    m_db.livestockEvents().insert(LivestockEventsCompanion{.id = id,
                                                           .livestockId = entry.livestockId,
                                                           .eventType = entry.eventType,
                                                           .occurredAt = entry.occurredAt,
                                                           .notes = entry.notes});
    return id;
}

} // namespace vd
