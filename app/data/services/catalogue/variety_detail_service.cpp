/*
 * Answers what the detail screen asks about one variety and carries out its wishlist and plan
 * changes, through small services built over one shared database handle. The salt warning joins
 * the active property's soil to a tolerance lookup under the crop's names, and a missing fact
 * along that path ends it with no warning. The zone lookup reads the variety row before and after
 * calling the service it is given, so a successful lookup is seen as stored data.
 */
#include "data/services/catalogue/variety_detail_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/active_property_repository.h"
#include "data/services/advisories/crop_salt_tolerance_service.h"
#include "data/services/climate/hardiness_zone_service.h"
#include "data/services/planning/perennial_plans_service.h"
#include "data/services/planning/wishlist_service.h"
#include "data/tables/properties_table.h"

#include <QStringList>

namespace vd {

namespace {
bool hasText(const std::optional<QString>& key) {
    return key && !key->trimmed().isEmpty();
}
} // namespace

VarietyPlanStatus VarietyDetailService::planStatus(const QString& varietyId) {
    return {WishlistService(m_db).isWishlisted(varietyId), PerennialPlansService(m_db).isPlanned(varietyId)};
}

bool VarietyDetailService::isGrowing(const QString& varietyId) {
    return m_db
        .selectFirst(QStringLiteral("SELECT 1 FROM plantings WHERE variety_id = ? AND status = 'active'"),
                     {varietyId})
        .has_value();
}

std::optional<Variety> VarietyDetailService::defaultVariety(const QString& cropId) {
    for (Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId}))
        if (v.isDefault)
            return std::move(v);
    return std::nullopt;
}

std::optional<QString> VarietyDetailService::saltAdvisory(const Crop& crop) {
    // The place the user is looking at, not whichever property happens to be stored first.
    const auto propertyId = ActivePropertyRepository(m_db).resolveReadOnly();
    if (!propertyId)
        return std::nullopt;
    const auto property = m_db.properties().findById(*propertyId);
    // An unset salinity, or a grade other than these two, ends here before the tolerance data is
    // consulted.
    if (!property || !property->soilSalinity ||
        (*property->soilSalinity != SoilSalinity::moderate && *property->soilSalinity != SoilSalinity::high))
        return std::nullopt;
    // The id goes first and the comma-separated names follow: "Capsicum, , Pepper" adds two
    // aliases, because the empty piece is dropped.
    QStringList aliases{crop.id};
    for (const QString& part : crop.alsoKnownAs.value_or(QString()).split(u','))
        if (const QString alias = part.trimmed(); !alias.isEmpty())
            aliases << alias;
    CropSaltToleranceService tolerances;
    const auto tolerance = tolerances.forCrop(crop.name, aliases);
    if (!tolerance || !tolerance->isSensitive())
        return std::nullopt;
    // One decimal is kept, so a threshold of 2 reads "2.0 dS/m".
    return QStringLiteral(
               "Salt-sensitive — yield starts to drop once the soil reaches about %1 dS/m. In saline "
               "ground, grow this in raised beds with imported media, or under cover. (FAO-29)")
        .arg(tolerance->eceThreshold, 0, 'f', 1);
}

void VarietyDetailService::setWishlisted(const QString& varietyId, bool on) {
    WishlistService wishlist(m_db);
    if (on)
        wishlist.add(varietyId);
    else
        wishlist.removeByVariety(varietyId);
}

void VarietyDetailService::setPlanned(const QString& varietyId, bool on) {
    PerennialPlansService plans(m_db);
    if (on)
        plans.add(varietyId);
    else
        plans.removeByVariety(varietyId);
}

void VarietyDetailService::clearPlans(const QString& varietyId) {
    // Both removals share one transaction, so a failure in the second cannot leave the variety off
    // one list and still on the other.
    m_db.transaction([&] {
        WishlistService(m_db).removeByVariety(varietyId);
        PerennialPlansService(m_db).removeByVariety(varietyId);
    });
}

std::optional<Variety> VarietyDetailService::withZonesFilled(const QString& varietyId,
                                                             const std::optional<QString>& floraKey,
                                                             const std::optional<QString>& perenualKey,
                                                             const HardinessZoneService& zones) {
    const auto row = m_db.varieties().findById(varietyId);
    if (!row)
        return std::nullopt;
    // One bound is enough to count as zoned: a half-filled row is returned as it stands and no
    // lookup is spent on it.
    if (row->hardinessZoneMin || row->hardinessZoneMax)
        return row;
    if (!hasText(floraKey) && !hasText(perenualKey))
        return row;
    const auto crop = m_db.crops().findById(row->cropId);
    const std::optional<QString> common = crop ? std::optional<QString>(crop->name) : std::nullopt;
    // The crop's Latin name wins when it is not empty; a missing crop or an empty name falls back
    // to the variety's own.
    const std::optional<QString> latin =
        crop && crop->latinName && !crop->latinName->isEmpty() ? crop->latinName : row->latinName;
    try {
        // A blank key is passed as null, so a key of spaces counts as absent here just as it does
        // in the check above.
        zones.fillZones(common, m_db, hasText(floraKey) ? floraKey : std::nullopt, latin,
                        hasText(perenualKey) ? perenualKey : std::nullopt, varietyId);
    } catch (const ZoneLookupRateLimited&) {
        return row;
    }
    // The call's result is not used; reading the row again picks up what the lookup stored, and
    // gives null if the row has gone meanwhile.
    return m_db.varieties().findById(varietyId);
}

} // namespace vd
