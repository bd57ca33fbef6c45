#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// The county (admin level 20) and state (admin level 10) places around a point; at least one id
// is present.
struct InatPlaceLookup {
    std::optional<std::int64_t> countyPlaceId;
    std::optional<QString> countyName;
    std::optional<std::int64_t> statePlaceId;
    std::optional<QString> stateName;

    bool operator==(const InatPlaceLookup&) const = default;
};

} // namespace vd
