#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The average last spring and first fall frost of a place, saved as one row per property.
#define VD_FROST_DATES_COLUMNS(C)                                                                            \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      129)                                                                                                   \
    C(latitude, "latitude", vd::Real, vd::NotNull, "", "", 1)                                                \
    C(longitude, "longitude", vd::Real, vd::NotNull, "", "", 1)                                              \
    C(lastSpringFrostAvg, "last_spring_frost_avg", vd::DateTime, vd::NotNull, "", "", 1)                     \
    C(firstFallFrostAvg, "first_fall_frost_avg", vd::DateTime, vd::NotNull, "", "", 1)                       \
    C(growingSeasonDays, "growing_season_days", vd::Int, vd::NotNull, "", "", 1)                             \
    C(source, "source", vd::Text, vd::NotNull, "'NOAA'", "", 1)                                              \
    C(calculatedAt, "calculated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(FrostDates, FrostDate, VD_FROST_DATES_COLUMNS)

} // namespace vd
