#pragma once

#include "data/services/weather/public/pest_alert.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

// The ranked pest alerts and how current their county counts are.
struct PestAlertResult {
    std::vector<PestAlert> alerts{};
    bool fromCache = false;          // the county counts come from the cache
    bool offline = false;            // no request got an answer on this call
    std::optional<QDateTime> asOf{}; // when the county counts were fetched
};

} // namespace vd
