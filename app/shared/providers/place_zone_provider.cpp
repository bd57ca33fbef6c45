/*
 * Turns the profile's zone name into a time zone and does so again when the profile changes; a
 * name Qt does not know falls back like a missing one.
 */
#include "shared/providers/place_zone_provider.h"

#include "shared/providers/app_providers.h"

namespace vd {

const Provider<QTimeZone> placeZoneProvider(QStringLiteral("placeZoneProvider"), [](Ref& ref) {
    const auto& loaded = ref.watch(userProfileProvider).valueOrNull();
    if (loaded && *loaded && (*loaded)->timeZoneName) {
        const QTimeZone zone((*loaded)->timeZoneName->toUtf8());
        if (zone.isValid())
            return zone;
    }
    return QTimeZone::systemTimeZone();
});

} // namespace vd
