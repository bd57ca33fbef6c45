#pragma once

#include <QString>
#include <optional>

namespace vd {

// How the manual drought and alert syncs of a refresh went. A sync that has nothing to do (no
// coordinates, or a place outside every drought monitor) is no failure.
struct ManualWeatherSyncsReport {
    bool droughtFailed = false;
    bool alertsFailed = false;
    std::optional<QString> alertsUnreachable{}; // the alert source that could not be reached or read
};

} // namespace vd
