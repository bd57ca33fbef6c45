#pragma once

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;
struct PlantingsCompanion;

// Plantings written with their owning property stamped first.
class PlantingRepository {
public:
    explicit PlantingRepository(GardenDatabase& database)
        : m_db(database) {}

    // A given property is kept; otherwise the plot's, else the active property.
    void insert(const PlantingsCompanion& values);
    // The property a planting in `plotId` belongs to: the plot's (none when the plot has none),
    // else, for no plot or an unknown one, the active property.
    std::optional<QString> owningPropertyId(const std::optional<QString>& plotId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
