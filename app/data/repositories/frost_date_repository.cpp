/*
 * Keeps average frost dates by property, with the row of null property as the fallback for
 * reading. Saving deletes the owner's old row and inserts a new one, with the owner resolved once
 * so that both steps agree.
 */
#include "data/repositories/frost_date_repository.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/tables/frost_dates_table.h"

#include <QUuid>

namespace vd {

std::optional<FrostDate> FrostDateRepository::forActiveProperty() {
    // The fallback is also reached when there is an active property that has no row of its own
    // yet.
    if (const auto pid = ActivePropertyRepository(m_db).resolveReadOnly())
        if (auto own = m_db.frostDates().selectOne(QStringLiteral("\"property_id\" = ?"), {*pid}))
            return own;
    return m_db.frostDates().selectOne(QStringLiteral("\"property_id\" IS NULL"));
}

void FrostDateRepository::save(const QDateTime& lastSpringFrostAvg, const QDateTime& firstFallFrostAvg,
                               std::int64_t growingSeasonDays, const QString& source, double latitude,
                               double longitude) {
    const auto pid = ActivePropertyRepository(m_db).resolveReadOnly();
    m_db.transaction([&] {
        // With an active property the legacy row is left alone, so it still answers for other
        // properties without a row.
        if (pid)
            m_db.frostDates().deleteWhere(QStringLiteral("\"property_id\" = ?"), {*pid});
        else
            m_db.frostDates().deleteWhere(QStringLiteral("\"property_id\" IS NULL"));
        // Each save makes a new id, so an id read earlier does not outlast the next save.
        m_db.frostDates().insert(FrostDatesCompanion{
            .id = QUuid::createUuid().toString(QUuid::WithoutBraces),
            .propertyId = pid,
            .latitude = latitude,
            .longitude = longitude,
            .lastSpringFrostAvg = lastSpringFrostAvg,
            .firstFallFrostAvg = firstFallFrostAvg,
            .growingSeasonDays = growingSeasonDays,
            .source = source,
        });
    });
}

} // namespace vd
