#pragma once

#include "shared/map/geo_point.h"

#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace vd {

// How long a screen waits for the device's position.
inline constexpr int kPositionTimeoutMs = 15000;

// A position, or the line that says why there is none.
struct DevicePosition {
    std::optional<GeoPoint> point{};
    QString error{};
};

// Asks the platform's location service once for the current position, for at most
// kPositionTimeoutMs. `done` runs exactly once, on the calling thread, and never after `context`
// is destroyed. Without a location service (most desktops) it answers at once with a line that
// points to typing the address or the coordinates.
void requestDevicePosition(QObject* context, std::function<void(const DevicePosition&)> done);

} // namespace vd
