#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// A planned planting the user confirms as planted, with the count that went in (none keeps the
// planned count).
struct ConfirmPlantedResult {
    QString plantingId;
    std::optional<std::int64_t> quantity;
    bool operator==(const ConfirmPlantedResult&) const = default;
};

} // namespace vd
