#pragma once

#include "data/services/tasks/public/weekly_digest.h"

#include <QString>
#include <optional>

namespace vd {

// The weekly digest screen's digest, and whether the pest look-up could not be made.
struct WeekDigestAnswer {
    WeeklyDigest digest;
    std::optional<QString> pestFailure;
};

} // namespace vd
