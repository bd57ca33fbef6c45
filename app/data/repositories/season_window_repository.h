#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;
struct SeasonWindowRow;

// The growing-season window of a property, falling back to the legacy row. A missing property id
// means the active one.
class SeasonWindowRepository {
public:
    explicit SeasonWindowRepository(GardenDatabase& database)
        : m_db(database) {}

    std::optional<SeasonWindowRow> forProperty(const std::optional<QString>& propertyId = std::nullopt);
    // Inserts or updates the property's row (keyed by the property id, "singleton" without one).
    void save(double latitude, double longitude, const QString& model, const QString& detectedModel,
              std::optional<std::int64_t> seasonOpenDoy, std::optional<std::int64_t> seasonCloseDoy,
              const std::optional<QDateTime>& calculatedAt = std::nullopt,
              const std::optional<QString>& propertyId = std::nullopt);

private:
    GardenDatabase& m_db;
};

} // namespace vd
