#include "data/services/apiary/hive_log_mutator.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/services/tasks/reminder_auto_complete.h"
#include "data/tables/hive_inspections_table.h"

namespace vd {

HiveLogMutator::HiveLogMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString HiveLogMutator::logInspection(const HiveInspectionEntry& entry) {
    const QString id = m_newId();
    m_db.transaction([&] {
        m_db.hiveInspections().insert(HiveInspectionsCompanion{.id = id,
                                                               .hiveId = entry.hiveId,
                                                               .inspectedAt = entry.inspectedAt,
                                                               .queenSeen = entry.queenSeen,
                                                               .framesOfBees = entry.framesOfBees,
                                                               .notes = entry.notes});
        ReminderAutoComplete::markSatisfiedBy(m_db, {RuleKind::inspectionDue}, entry.hiveId,
                                              EntityType::hive);
    });
    return id;
}

} // namespace vd
