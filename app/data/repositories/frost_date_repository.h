#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;
struct FrostDate;

// Average frost dates of the active property, falling back to the legacy row.
class FrostDateRepository {
public:
    explicit FrostDateRepository(GardenDatabase& database)
        : m_db(database) {}

    std::optional<FrostDate> forActiveProperty();
    // Replaces the active property's row (the legacy row without one), in one transaction.
    void save(const QDateTime& lastSpringFrostAvg, const QDateTime& firstFallFrostAvg,
              std::int64_t growingSeasonDays, const QString& source, double latitude, double longitude);

private:
    GardenDatabase& m_db;
};

} // namespace vd
