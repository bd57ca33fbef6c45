#pragma once

#include "data/services/sync/public/sync_row_failure.h"

#include <vector>

namespace vd {

// What one applied delta could not carry over, in the order it happened; empty when all applied.
struct SyncApplyReport {
    std::vector<SyncRowFailure> failures;
};

} // namespace vd
