/*
 * Turns the location plug-in's callback into a single DevicePosition answer. A timer and the
 * plug-in share one finish function, and the first to call it uses up the callback, so the later
 * one does nothing. Each outcome without a position becomes a translated line for the user.
 */
#include "shared/device_position.h"

#include "l10n/app_localizations.h"
#include "platform/location_plugin.h"
#include "platform/platform.h"
#include "shared/lookup_failure_text.h"

#include <QTimer>
#include <memory>

namespace vd {

namespace {
// Added to the plug-in's own limit, so its answer normally wins: it is given 15000 ms and the
// timer fires at 17000 ms.
constexpr int kGraceMs = 2000;

QString errorFor(LocationPlugin::Outcome outcome) {
    const AppLocalizations& t = AppLocalizations::ofOrTemplate();
    switch (outcome) {
    case LocationPlugin::Outcome::position:
        return {};
    case LocationPlugin::Outcome::noService:
        return t.placeNoLocationService();
    case LocationPlugin::Outcome::serviceOff:
        return t.placeLocationServicesOff();
    case LocationPlugin::Outcome::permissionDenied:
        return t.placePermissionDenied();
    case LocationPlugin::Outcome::timedOut:
        // Often no fix comes for want of a network: typed coordinates need none.
        return t.placePositionTimedOut(kPositionTimeoutMs / 1000) + QLatin1Char(' ') +
               t.coordinatesTypeOfflineHint();
    case LocationPlugin::Outcome::failed:
        break;
    }
    // Reached by a plain failure, and by an outcome value the switch does not list.
    return placeFailureText(Failure{}, t.placeSubjectYourLocation());
}
} // namespace

void requestDevicePosition(QObject* context, std::function<void(const DevicePosition&)> done) {
    const auto plugin = Platform::get<LocationPlugin>();
    if (!plugin) {
        // Here done runs before this function returns, so callers must be ready for the answer by
        // then.
        done({std::nullopt, errorFor(LocationPlugin::Outcome::noService)});
        return;
    }
    // Whichever comes first answers: the plug-in, or our own limit should the plug-in never call back.
    auto pending = std::make_shared<std::function<void(const DevicePosition&)>>(std::move(done));
    auto finish = [pending](const DevicePosition& position) {
        if (!*pending)
            return;
        // The shared slot is emptied before the call, so a second finish from inside the callback
        // finds nothing to run. Moving alone does not guarantee an empty std::function, hence the
        // explicit nullptr.
        auto callback = std::move(*pending);
        *pending = nullptr;
        callback(position);
    };
    QTimer::singleShot(kPositionTimeoutMs + kGraceMs, context, [finish] {
        finish({std::nullopt, errorFor(LocationPlugin::Outcome::timedOut)});
    });
    plugin->requestPosition(kPositionTimeoutMs, context, [finish](const LocationPlugin::Answer& answer) {
        if (answer.outcome == LocationPlugin::Outcome::position)
            finish({GeoPoint{answer.latitude, answer.longitude}, {}});
        else
            finish({std::nullopt, errorFor(answer.outcome)});
    });
}

} // namespace vd
