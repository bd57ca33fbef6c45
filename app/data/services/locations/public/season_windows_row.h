#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The growing-season window of a property, keyed by the property id ("singleton" while none is
// known). `model` and `detected_model` hold season-model names as plain text; readers parse them.
// Days of the year count 1 for 1 January; a close day before the open day runs into the next year.
#define VD_SEASON_WINDOWS_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 119)                                                          \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      129)                                                                                                   \
    C(latitude, "latitude", vd::Real, vd::NotNull, "", "", 119)                                              \
    C(longitude, "longitude", vd::Real, vd::NotNull, "", "", 119)                                            \
    C(model, "model", vd::Text, vd::NotNull, "", "", 119)                                                    \
    C(detectedModel, "detected_model", vd::Text, vd::NotNull, "", "", 119)                                   \
    C(seasonOpenDoy, "season_open_doy", vd::Int, vd::Nullable, "", "", 119)                                  \
    C(seasonCloseDoy, "season_close_doy", vd::Int, vd::Nullable, "", "", 119)                                \
    C(source, "source", vd::Text, vd::NotNull, "'open-meteo'", "", 119)                                      \
    C(calculatedAt, "calculated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 119)

VD_DECLARE_ROW(SeasonWindows, SeasonWindowRow, VD_SEASON_WINDOWS_COLUMNS)

} // namespace vd
