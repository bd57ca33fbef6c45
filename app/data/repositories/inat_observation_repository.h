#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;
struct InatObservation;

// Pulled iNaturalist observations of a property (with the legacy rows written before there were
// places). Writes go through InatObservationWriter.
class InatObservationRepository {
public:
    explicit InatObservationRepository(GardenDatabase& database)
        : m_db(database) {}

    // A missing property id means the active one.
    std::vector<InatObservation> forProperty(const std::optional<QString>& propertyId = std::nullopt);

private:
    GardenDatabase& m_db;
};

} // namespace vd
