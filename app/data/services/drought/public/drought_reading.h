#pragma once

#include "data/services/drought/public/drought_level.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// What one drought source read for the point: the level and the columns that go with it. A
// source without counties leaves the county fields and the index empty, which clears them.
struct DroughtReading {
    DroughtLevel level = DroughtLevel::none;
    std::optional<QString> countyFips{};
    std::optional<QString> countyName{};
    std::optional<QString> stateAbbreviation{};
    std::optional<std::int64_t> dsci{};
    std::optional<QDateTime> reportDate{};
};

// A reading that did not come: the text stored as the row's last error. A service that could
// not be reached at all (offline) holds no back-off: the next sync asks again.
struct DroughtReadingMissing {
    QString message;
    bool unreachable = false;
};

} // namespace vd
