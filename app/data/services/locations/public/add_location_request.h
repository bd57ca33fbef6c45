/*
 * Carries a resolved location with optional garden details into the adding of a place, and the id
 * of the property back out.
 */
#pragma once

#include "data/enums.h"
#include "data/services/locations/public/resolved_location.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

struct AddLocationRequest {
    ResolvedLocation location{};
    PropertyKind kind = PropertyKind::garden;
    QString name{};                                                  // may be blank
    std::optional<std::vector<std::pair<double, double>>> polygon{}; // [latitude, longitude] corners
    // From here on an empty value means not stated, which differs from zero minutes or zero runs.
    std::optional<IrrigationType> irrigationType{};
    std::optional<std::int64_t> irrigationMinutesPerRun{};
    std::optional<std::int64_t> irrigationRunsPerWeek{};
    std::optional<SoilType> soilType{};
};

struct AddLocationResult {
    QString propertyId{};
};

} // namespace vd
