/*
 * Finds the variety and its crop in the database and passes the crop's names and the usable keys
 * to the zone service. Each check that fails ends the work early with false, before the service is
 * called.
 */
#include "data/services/climate/variety_zone_fill.h"

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"

namespace vd {

namespace {
std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    // Text of spaces alone counts as missing, but text that passes is returned untrimmed.
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}
} // namespace

bool fillVarietyZonesAfterSave(GardenDatabase& db, const QString& varietyId,
                               const std::optional<QString>& floraApiKey,
                               const std::optional<QString>& perenualKey,
                               const HardinessZoneService& service) {
    const auto flora = nonEmpty(floraApiKey);
    const auto perenual = nonEmpty(perenualKey);
    if (!flora && !perenual)
        return false;
    try {
        const auto variety = db.varieties().findById(varietyId);
        if (!variety || variety->hardinessZoneMin || variety->hardinessZoneMax)
            return false;
        const auto crop = db.crops().findById(variety->cropId);
        if (!crop)
            return false;
        // The latin name goes through the same filter, so a blank one reaches the service as none.
        return service.fillZones(crop->name, db, flora, nonEmpty(crop->latinName), perenual, varietyId);
    } catch (...) {
        // Nobody waits for the answer: the zones simply stay unknown.
        return false;
    }
}

} // namespace vd
