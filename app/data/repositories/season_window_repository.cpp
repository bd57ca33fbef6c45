#include "data/repositories/season_window_repository.h"

#include "data/db/garden_database.h"
#include "data/db/singleton_row_id.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/season_windows_table.h"
#include "platform/clock.h"

namespace vd {

std::optional<SeasonWindowRow> SeasonWindowRepository::forProperty(const std::optional<QString>& propertyId) {
    const auto pid = propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly();
    if (pid)
        if (auto own = m_db.seasonWindows().selectOne(QStringLiteral("\"property_id\" = ?"), {*pid}))
            return own;
    return m_db.seasonWindows().selectOne(QStringLiteral("\"property_id\" IS NULL"));
}

void SeasonWindowRepository::save(double latitude, double longitude, const QString& model,
                                  const QString& detectedModel, std::optional<std::int64_t> seasonOpenDoy,
                                  std::optional<std::int64_t> seasonCloseDoy,
                                  const std::optional<QDateTime>& calculatedAt,
                                  const std::optional<QString>& propertyId) {
    const auto pid = propertyId ? propertyId : ActivePropertyRepository(m_db).resolveReadOnly();
    // `source` is left out: a new row takes its default, an existing row keeps its value.
    m_db.seasonWindows().insertOnConflictUpdate(SeasonWindowsCompanion{
        .id = pid.value_or(QString::fromLatin1(kSingletonRowId)),
        .propertyId = pid,
        .latitude = latitude,
        .longitude = longitude,
        .model = model,
        .detectedModel = detectedModel,
        .seasonOpenDoy = seasonOpenDoy,
        .seasonCloseDoy = seasonCloseDoy,
        .calculatedAt = calculatedAt.value_or(Clock::now()),
    });
}

} // namespace vd
