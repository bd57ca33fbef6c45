#pragma once

#include "data/repositories/user_profile_repository.h"
#include "data/tables/properties_table.h"

#include <optional>

namespace vd {

class GardenDatabase;

// The coarse soil and water facts of a place (pH band, salinity, calcareous and sodic flags,
// irrigation-water EC) that the advisors use when no soil test is at hand.
class SoilSettingsService {
public:
    explicit SoilSettingsService(GardenDatabase& db)
        : m_db(db) {}

    // The place the household is working in now; none before onboarding.
    std::optional<Property> activeProperty();
    // Writes the one setting the update names (a clear flag writes NULL); the others stay. A
    // negative EC is refused; an unknown place is an error, not a silent no-op.
    void update(const QString& propertyId, const PropertySoilUpdate& change);

private:
    GardenDatabase& m_db;
};

} // namespace vd
