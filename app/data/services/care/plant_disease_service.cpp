#include "data/services/care/plant_disease_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "platform/clock.h"

namespace vd {

namespace {

const QString kTable = QStringLiteral("plant_diseases");

std::vector<PlantDisease> activeOf(GardenDatabase& db, const QString& plantingId) {
    auto rows = db.plantDiseases().select(QStringLiteral("\"planting_id\" = ? AND \"resolved_at\" IS NULL"),
                                          {plantingId});
    PlantDiseaseService::sortMostSevereFirst(rows);
    return rows;
}

std::vector<PlantDisease> pastOf(GardenDatabase& db, const QString& plantingId) {
    return db.plantDiseases().select(QStringLiteral("\"planting_id\" = ? AND \"resolved_at\" IS NOT NULL"),
                                     {plantingId}, QStringLiteral("\"resolved_at\" DESC, rowid DESC"));
}

} // namespace

PlantDiseaseService::PlantDiseaseService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

QString PlantDiseaseService::insert(const QString& plantingId, const NewPlantDisease& disease) {
    const QString id = m_newId();
    const QDateTime now = Clock::now();
    m_db.plantDiseases().insert(PlantDiseasesCompanion{.id = id,
                                                       .plantingId = plantingId,
                                                       .diseaseKey = disease.diseaseKey,
                                                       .customName = disease.customName,
                                                       .eppoCode = disease.eppoCode,
                                                       .severity = disease.severity,
                                                       .source = disease.source,
                                                       .firstObservedAt = now,
                                                       .notes = disease.notes,
                                                       .createdAt = now,
                                                       .updatedAt = now});
    return id;
}

void PlantDiseaseService::resolve(const QString& id, DiseaseResolutionMethod method, const QString& notes) {
    const QDateTime now = Clock::now();
    const QString trimmed = notes.trimmed();
    m_db.plantDiseases().update(
        PlantDiseasesCompanion{.resolvedAt = now,
                               .resolutionMethod = method,
                               .resolutionNotes = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed),
                               .updatedAt = now},
        QStringLiteral("\"id\" = ?"), {id});
}

void PlantDiseaseService::restore(const QString& id) {
    m_db.plantDiseases().update(PlantDiseasesCompanion{.resolvedAt = std::nullopt, .updatedAt = Clock::now()},
                                QStringLiteral("\"id\" = ?"), {id});
}

bool PlantDiseaseService::remove(const QString& id) {
    return TombstoneRepository(m_db).deleteAndRecord(kTable, id);
}

std::vector<PlantDisease> PlantDiseaseService::active(const QString& plantingId) {
    return activeOf(m_db, plantingId);
}

std::vector<PlantDisease> PlantDiseaseService::past(const QString& plantingId) {
    return pastOf(m_db, plantingId);
}

std::shared_ptr<QueryStream<std::vector<PlantDisease>>>
PlantDiseaseService::watchActive(GardenDatabase& db, const QString& plantingId) {
    return db.watch<std::vector<PlantDisease>>(
        {kTable}, std::function<std::vector<PlantDisease>(GardenDatabase&)>(
                      [plantingId](GardenDatabase& own) { return activeOf(own, plantingId); }));
}

std::shared_ptr<QueryStream<std::vector<PlantDisease>>>
PlantDiseaseService::watchPast(GardenDatabase& db, const QString& plantingId) {
    return db.watch<std::vector<PlantDisease>>(
        {kTable}, std::function<std::vector<PlantDisease>(GardenDatabase&)>(
                      [plantingId](GardenDatabase& own) { return pastOf(own, plantingId); }));
}

} // namespace vd
