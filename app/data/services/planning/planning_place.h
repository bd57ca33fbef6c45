#pragma once

#include "data/services/planning/frost_date_source.h"
#include "data/sql_value.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Which place a planning read covers. Plots and plantings of that place count, and plantings
// that belong to no place; the place is the one given (the rule engine passes its own), else the
// active place.
class PlanningPlace {
public:
    // The given place, else the active one (nothing is stored); none without any place.
    static std::optional<QString> resolve(GardenDatabase& db, const std::optional<QString>& placeId);
    // "(column = ? OR column IS NULL)" for a place, "column IS NULL" without one; appended to
    // `where` with AND.
    static void addOwnedOrLegacy(QString& where, SqlValues& binds, const QString& columnSql,
                                 const std::optional<QString>& placeId);
    // "column = ?" for plots, which always have a place; "0" (nothing) without one.
    static void addOwned(QString& where, SqlValues& binds, const QString& columnSql,
                         const std::optional<QString>& placeId);
    // The average frost dates of the place: its hardiness zone (inside the USDA areas) and
    // coordinates, else the profile's; none without a profile.
    static std::optional<FrostDates> frostDates(GardenDatabase& db, const FrostDateSource& source,
                                                const std::optional<QString>& placeId);
};

} // namespace vd
