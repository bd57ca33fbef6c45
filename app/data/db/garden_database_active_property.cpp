// The active property: where the choice is stored, how a missing or stale choice is resolved,
// and the owned-or-legacy filter of per-property queries.
#include "data/db/garden_database.h"
#include "data/tables/kv_cache_table.h"
#include "data/tables/properties_table.h"
#include "data/tables/user_profile_table.h"
#include "platform/clock.h"

namespace vd {

namespace {

// Decides which property is the current one and keeps that choice in a key-value row.
// resolveActiveProperty() checks the stored id against the properties still active and otherwise
// falls back to the newest; the writing variant then stores the fallback, the read-only one leaves
// the row alone. The resolved id also picks the property whose location fields are laid over the
// user profile.
struct Resolution {
    std::optional<QString> id;
    bool fromStoredChoice = false;
};

Resolution resolveActiveProperty(GardenDatabase& db) {
    // Newest-created first; rowid breaks ties between places created in the same second.
    const auto active = db.select(QStringLiteral("SELECT \"id\" FROM \"properties\" WHERE \"status\" = ? "
                                                 "ORDER BY \"created_at\" DESC, rowid DESC"),
                                  {enumName(PropertyStatus::active)});
    if (active.empty())
        return {};
    // A stored id counts only while its property is active: with rows c, b, a, a stored b gives b,
    // whereas a stored x or no choice gives c.
    if (const auto stored = db.getActivePropertyId())
        for (const auto& row : active)
            if (row.text(QStringLiteral("id")) == *stored)
                return {*stored, true};
    return {active.front().text(QStringLiteral("id")), false};
}

} // namespace

std::optional<QString> GardenDatabase::getActivePropertyId() {
    const auto row = kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(kActivePropertyKey)});
    if (!row || row->value.isEmpty())
        return std::nullopt;
    return row->value;
}

void GardenDatabase::setActivePropertyId(const QString& id) {
    const QString key = QString::fromLatin1(kActivePropertyKey);
    if (id.isEmpty()) {
        kvCache().deleteWhere(QStringLiteral("\"key\" = ?"), {key});
        return;
    }
    kvCache().insertOnConflictUpdate(KvCacheCompanion{.key = key, .value = id, .updatedAt = Clock::now()});
}

std::optional<QString> GardenDatabase::resolveActivePropertyId() {
    const auto resolved = resolveActiveProperty(*this);
    // Writes only after a fallback, so later calls find a stored choice and write nothing. With no
    // active property the old row stays untouched.
    if (resolved.id && !resolved.fromStoredChoice)
        setActivePropertyId(*resolved.id);
    return resolved.id;
}

std::optional<QString> GardenDatabase::_resolveActivePropertyIdReadOnly() { return resolveActiveProperty(*this).id; }

// `columnSql` goes into the text as it is, so it must arrive quoted. The parentheses let callers
// append AND: without them it would bind to the IS NULL half alone, and the owned rows would
// escape the added condition.
SqlFilter GardenDatabase::_ownedOrLegacy(const QString& columnSql, const std::optional<QString>& propertyId) {
    if (!propertyId)
        return {columnSql + QStringLiteral(" IS NULL"), {}};
    return {u'(' + columnSql + QStringLiteral(" = ? OR ") + columnSql + QStringLiteral(" IS NULL)"), {*propertyId}};
}

std::optional<UserProfileData> GardenDatabase::loadActiveProfile() {
    const auto profiles = userProfile().select({}, {}, {}, 1);
    if (profiles.empty())
        return std::nullopt;
    const auto propertyId = resolveActivePropertyId();
    if (!propertyId)
        return profiles.front();
    return overlayPropertyLocation(profiles.front(), properties().findById(*propertyId));
}

UserProfileData GardenDatabase::overlayPropertyLocation(const UserProfileData& profile,
                                                        const std::optional<Property>& property) {
    // Latitude decides for the whole set. Once it is there, every field below is taken, even an
    // empty one, so the result never mixes the climate of two places.
    if (!property || !property->latitude)
        return profile;
    UserProfileData out = profile;
    out.addressText = property->addressText;
    out.latitude = property->latitude;
    out.longitude = property->longitude;
    out.extremeMinTempC = property->extremeMinTempC;
    out.countryCode = property->countryCode;
    out.hardinessZone = property->hardinessZone;
    out.seasonModelOverride = property->seasonModelOverride;
    out.timeZoneName = property->timeZoneName;
    out.chillHoursMeanAnnual = property->chillHoursMeanAnnual;
    out.heatDaysMeanAnnual = property->heatDaysMeanAnnual;
    out.recentWinterMinC = property->recentWinterMinC;
    out.climateStatsComputedAt = property->climateStatsComputedAt;
    out.kind = property->kind;
    return out;
}

} // namespace vd
