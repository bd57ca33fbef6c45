/*
 * Stores, reads, follows and removes the feeding schedule of a crop, with its stages kept as one
 * JSON text in the row. Reads and writes alike find their row through newestFor, so they agree on
 * which one counts when a crop has several. save and remove look the row up inside the transaction
 * that changes it.
 */
#include "data/services/fertilizer/custom_feeding_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/repositories/tombstone_repository.h"
#include "platform/clock.h"

namespace vd {

namespace {

// Newest means the latest updated_at; for equal times the higher rowid wins, so the choice stays
// the same from call to call.
std::optional<CustomFeedingProgram> newestFor(GardenDatabase& db, const QString& cropId) {
    const auto rows = db.customFeedingPrograms().select(QStringLiteral("\"crop_id\" = ?"), {cropId},
                                                        QStringLiteral("\"updated_at\" DESC, rowid DESC"), 1);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

} // namespace

CustomFeedingService::CustomFeedingService(GardenDatabase& db, UuidSource newId)
    : m_db(db)
    , m_newId(newId ? std::move(newId) : UuidSource(newUuid)) {}

std::optional<CustomFeedingProgram> CustomFeedingService::forCrop(const QString& cropId) {
    return newestFor(m_db, cropId);
}

std::shared_ptr<QueryStream<std::optional<CustomFeedingProgram>>>
CustomFeedingService::watchForCrop(GardenDatabase& db, const QString& cropId) {
    // The stream can outlive this call, so the lambda holds its own copy of cropId and queries the
    // database it is handed, not the db parameter.
    return db.watch<std::optional<CustomFeedingProgram>>(
        {QStringLiteral("custom_feeding_programs")},
        std::function<std::optional<CustomFeedingProgram>(GardenDatabase&)>(
            [cropId](GardenDatabase& own) { return newestFor(own, cropId); }));
}

void CustomFeedingService::save(const QString& cropId, bool isPerennial,
                                const std::vector<CustomFeedingStage>& stages) {
    // Encoding comes first, so a failure there leaves no transaction open.
    const QString json = encodeCustomStages(stages);
    m_db.transaction([&] {
        const QDateTime now = Clock::now();
        const auto existing = newestFor(m_db, cropId);
        if (!existing) {
            m_db.customFeedingPrograms().insert(CustomFeedingProgramsCompanion{.id = m_newId(),
                                                                               .cropId = cropId,
                                                                               .isPerennial = isPerennial,
                                                                               .stagesJson = json,
                                                                               .updatedAt = now});
            return;
        }
        // The row keeps its id and crop. The new updated_at also keeps it the one newestFor picks,
        // unless another row carries a later time.
        m_db.customFeedingPrograms().update(
            CustomFeedingProgramsCompanion{.isPerennial = isPerennial, .stagesJson = json, .updatedAt = now},
            QStringLiteral("\"id\" = ?"), {existing->id});
    });
}

bool CustomFeedingService::remove(const QString& cropId) {
    return m_db.transaction([&] {
        const auto existing = newestFor(m_db, cropId);
        if (!existing)
            return false;
        return TombstoneRepository(m_db).deleteAndRecord(QStringLiteral("custom_feeding_programs"),
                                                         existing->id);
    });
}

} // namespace vd
