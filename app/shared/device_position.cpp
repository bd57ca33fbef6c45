#include "shared/device_position.h"

#include "platform/location_plugin.h"
#include "platform/platform.h"
#include "shared/friendly_error.h"

#include <QTimer>
#include <memory>

namespace vd {

namespace {
constexpr int kGraceMs = 2000;

QString errorFor(LocationPlugin::Outcome outcome) {
    switch (outcome) {
    case LocationPlugin::Outcome::position:
        return {};
    case LocationPlugin::Outcome::noService:
        return QStringLiteral("This device has no location service. Type your address, or your coordinates as "
                              "\"latitude, longitude\".");
    case LocationPlugin::Outcome::serviceOff:
        return QStringLiteral("Location services are off. Turn them on in system settings.");
    case LocationPlugin::Outcome::permissionDenied:
        return QStringLiteral("Location permission denied.");
    case LocationPlugin::Outcome::timedOut:
        return QStringLiteral("No position came within %1 seconds. Try again, or type your address.")
            .arg(kPositionTimeoutMs / 1000);
    case LocationPlugin::Outcome::failed:
        break;
    }
    return friendlyError(std::exception_ptr(), QStringLiteral("your location"));
}
} // namespace

void requestDevicePosition(QObject* context, std::function<void(const DevicePosition&)> done) {
    const auto plugin = Platform::get<LocationPlugin>();
    if (!plugin) {
        done({std::nullopt, errorFor(LocationPlugin::Outcome::noService)});
        return;
    }
    // Whichever comes first answers: the plug-in, or our own limit should the plug-in never call back.
    auto pending = std::make_shared<std::function<void(const DevicePosition&)>>(std::move(done));
    auto finish = [pending](const DevicePosition& position) {
        if (!*pending)
            return;
        auto callback = std::move(*pending);
        *pending = nullptr;
        callback(position);
    };
    QTimer::singleShot(kPositionTimeoutMs + kGraceMs, context,
                       [finish] { finish({std::nullopt, errorFor(LocationPlugin::Outcome::timedOut)}); });
    plugin->requestPosition(kPositionTimeoutMs, context, [finish](const LocationPlugin::Answer& answer) {
        if (answer.outcome == LocationPlugin::Outcome::position)
            finish({GeoPoint{answer.latitude, answer.longitude}, {}});
        else
            finish({std::nullopt, errorFor(answer.outcome)});
    });
}

} // namespace vd
