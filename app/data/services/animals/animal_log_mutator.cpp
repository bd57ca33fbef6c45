#include "data/services/animals/animal_log_mutator.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/tasks/reminder_auto_complete.h"
#include "data/tables/egg_logs_table.h"
#include "data/tables/flock_events_table.h"
#include "data/tables/livestock_events_table.h"

namespace vd {

AnimalLogMutator::AnimalLogMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString AnimalLogMutator::logEggs(const EggLogEntry& entry) {
    const QString id = m_newId();
    m_db.transaction([&] {
        m_db.eggLogs().insert(EggLogsCompanion{.id = id,
                                               .flockId = entry.flockId,
                                               .loggedForDate = propertyDateTime(entry.day, QTime(0, 0)),
                                               .count = entry.count,
                                               .notes = entry.notes,
                                               .isStashFind = false});
        ReminderAutoComplete::markSatisfiedBy(m_db, {RuleKind::productionDue}, entry.flockId,
                                              EntityType::flock);
        ReminderAutoComplete::reconcileEggLogBundle(m_db, entry.day);
    });
    return id;
}

QString AnimalLogMutator::logFlockEvent(const FlockEventEntry& entry) {
    const QString id = m_newId();
    m_db.flockEvents().insert(FlockEventsCompanion{.id = id,
                                                   .flockId = entry.flockId,
                                                   .eventType = entry.eventType,
                                                   .occurredAt = entry.occurredAt,
                                                   .notes = entry.notes});
    return id;
}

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
