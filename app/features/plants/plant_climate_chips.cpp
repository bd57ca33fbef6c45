/*
 * Works out, from one planting and the place's profile, which hydroponics text and winter warning
 * its header should carry, and keeps no state. The soilless test also guards the hydroponics text,
 * so a planting already grown that way gets none.
 */
#include "features/plants/plant_climate_chips.h"

#include "data/api/profile_types.h"
#include "data/helpers/region_rules.h"
#include "data/services/advisories/public/hydro_targets.h"
#include "data/services/climate/public/hardiness_zones.h"
#include "data/services/plants/public/planting_list_item.h"
#include "l10n/app_localizations.h"

namespace vd {

bool isSoillessPlanting(const PlantingListItem& item) {
    const auto& p = item.planting;
    // An unset medium does not count as soilless; only a set system or a set medium other than
    // soil does.
    return p.hydroSystem.has_value() || (p.growingMedium && *p.growingMedium != GrowingMedium::soil);
}

std::optional<QString> hydroChipText(const PlantingListItem& item) {
    if (item.crop->plantUse == PlantUse::mushroom || isSoillessPlanting(item))
        return std::nullopt;
    const auto suitability = hydroSuitabilityFor(item.crop->name);
    if (!suitability)
        return std::nullopt;
    const auto& t = AppLocalizations::ofOrTemplate();
    // Every rating other than excellent gets the workable text.
    return *suitability == HydroSuitability::excellent ? t.plantsGreatForHydroponics()
                                                       : t.plantsWorkableInHydroponics();
}

bool plantNeedsWinterProtection(const PlantingListItem& item, const std::optional<UserProfileData>& profile) {
    if (!profile)
        return false;
    return HardinessZones::needsWinterProtectionByTemp(
        profile->extremeMinTempC, item.variety->hardinessZoneMin,
        usdaZoneForEngine(profile->hardinessZone, profile->latitude, profile->longitude));
}

} // namespace vd
