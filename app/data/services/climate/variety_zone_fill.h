#pragma once

#include "data/services/climate/hardiness_zone_service.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// After a planting is saved: looks up its variety's hardiness-zone range and writes it, unless the
// variety already has either bound, and only with a FloraAPI or a Perenual key (an empty key counts
// as none). The crop's name and latin name are what is looked up. Blocking (network): run it off the
// UI thread. True when a range was written; every failure, a rate limit included, is false.
bool fillVarietyZonesAfterSave(GardenDatabase& db, const QString& varietyId,
                               const std::optional<QString>& floraApiKey,
                               const std::optional<QString>& perenualKey,
                               const HardinessZoneService& service = HardinessZoneService());

} // namespace vd
