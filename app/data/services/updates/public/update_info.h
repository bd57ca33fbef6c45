#pragma once

#include "data/api/failure.h"

#include <QString>
#include <optional>

namespace vd {

enum class UpdateSource { desktopManifest };

// One newer release that the makers published.
struct UpdateInfo {
    QString version; // as published, trimmed
    QString url;     // an https download address
    UpdateSource source = UpdateSource::desktopManifest;
    friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

// What one check found: a newer release, nothing newer, or the failure that left it unknown
// (also written to the crash log).
struct UpdateCheckOutcome {
    std::optional<UpdateInfo> release{};
    std::optional<Failure> failure{};
};

} // namespace vd
