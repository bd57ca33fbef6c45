/*
 * Builds the place part of planning queries and finds the frost dates for a place. A caller first
 * settles the place with resolve, then lets one of the add methods extend its WHERE text and its
 * bound values together, so the two must be passed as a pair.
 */
#include "data/services/planning/planning_place.h"

#include "data/db/garden_database.h"
#include "data/helpers/region_rules.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/user_profile_repository.h"
#include "data/tables/properties_table.h"

namespace vd {

namespace {
// Adds no parentheses, so a condition with OR must bring its own: `a OR b` followed by `c` would
// read as a OR (b AND c).
void appendAnd(QString& where, const QString& condition) {
    if (!where.isEmpty())
        where += QStringLiteral(" AND ");
    where += condition;
}
} // namespace

std::optional<QString> PlanningPlace::resolve(GardenDatabase& db, const std::optional<QString>& placeId) {
    if (placeId)
        return placeId;
    return ActivePropertyRepository(db).resolveReadOnly();
}

void PlanningPlace::addOwnedOrLegacy(QString& where, SqlValues& binds, const QString& columnSql,
                                     const std::optional<QString>& placeId) {
    const SqlFilter filter = ActivePropertyRepository::ownedOrLegacy(columnSql, placeId);
    appendAnd(where, filter.sql);
    binds.insert(binds.end(), filter.binds.begin(), filter.binds.end());
}

void PlanningPlace::addOwned(QString& where, SqlValues& binds, const QString& columnSql,
                             const std::optional<QString>& placeId) {
    if (!placeId) {
        // No question mark is added here, so no value may be bound either.
        appendAnd(where, QStringLiteral("0"));
        return;
    }
    appendAnd(where, columnSql + QStringLiteral(" = ?"));
    binds.push_back(*placeId);
}

std::optional<FrostDates> PlanningPlace::frostDates(GardenDatabase& db, const FrostDateSource& source,
                                                    const std::optional<QString>& placeId) {
    const auto profile = UserProfileRepository(db).loadProfile();
    if (!profile)
        return std::nullopt;
    std::optional<QString> zone = profile->hardinessZone;
    std::optional<double> latitude = profile->latitude;
    std::optional<double> longitude = profile->longitude;
    // A place with its own coordinates speaks for itself, as the active profile does.
    if (placeId)
        if (const auto place = db.properties().findById(*placeId); place && place->latitude) {
            // Zone and coordinates are replaced together, so the dates never mix two places; a
            // place without a zone clears the profile's zone as well. Without a latitude the place
            // changes nothing.
            zone = place->hardinessZone;
            latitude = place->latitude;
            longitude = place->longitude;
        }
    return source.resolve(usdaZoneForEngine(zone, latitude, longitude), latitude, longitude);
}

} // namespace vd
