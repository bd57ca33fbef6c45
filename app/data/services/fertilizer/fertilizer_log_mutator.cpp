#include "data/services/fertilizer/fertilizer_log_mutator.h"

#include "data/db/garden_database.h"
#include "data/tables/fertigation_events_table.h"
#include "data/tables/fertilizer_applications_table.h"
#include "platform/clock.h"

#include <QUuid>

namespace vd {

namespace {
QString randomUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

FertilizerLogMutator::FertilizerLogMutator(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(randomUuid)) {}

QStringList FertilizerLogMutator::logApplications(const std::vector<FertTarget>& targets,
                                                  const FertilizerApplicationEntry& entry) {
    const std::optional<QString> batch = targets.size() > 1 ? std::optional(m_newId()) : std::nullopt;
    const QDateTime now = Clock::now();
    QStringList ids;
    m_db.transaction([&] {
        for (const auto& t : targets) {
            const QString id = m_newId();
            m_db.fertilizerApplications().insert(
                FertilizerApplicationsCompanion{.id = id,
                                                .batchId = batch,
                                                .targetType = t.targetType,
                                                .targetId = t.targetId,
                                                .appliedAt = now,
                                                .productLabel = entry.productLabel,
                                                .amountLb = entry.amountLb,
                                                .areaSqft = t.areaSqft,
                                                .notes = entry.notes});
            ids << id;
        }
    });
    return ids;
}

QString FertilizerLogMutator::logRefill(const QString& setupId, std::optional<double> quantityCups) {
    const QString id = m_newId();
    m_db.fertigationEvents().insert(FertigationEventsCompanion{.id = id,
                                                               .setupId = setupId,
                                                               .type = FertigationEventType::refilled,
                                                               .occurredAt = Clock::now(),
                                                               .quantityCups = quantityCups});
    return id;
}

} // namespace vd
