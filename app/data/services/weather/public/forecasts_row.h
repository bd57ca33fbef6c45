#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The property's daily forecast, one row per day, replaced as a whole on every fetch.
#define VD_FORECASTS_COLUMNS(C)                                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      131)                                                                                                   \
    C(retrievedAt, "retrieved_at", vd::DateTime, vd::NotNull, "", "", 1)                                     \
    C(validForDate, "valid_for_date", vd::DateTime, vd::NotNull, "", "", 1)                                  \
    C(lowF, "low_f", vd::Real, vd::Nullable, "", "", 1)                                                      \
    C(highF, "high_f", vd::Real, vd::Nullable, "", "", 1)                                                    \
    C(precipProbability, "precip_probability", vd::Real, vd::Nullable, "", "", 1)                            \
    C(precipAmountIn, "precip_amount_in", vd::Real, vd::Nullable, "", "", 1)                                 \
    C(summary, "summary", vd::Text, vd::Nullable, "", "", 1)                                                 \
    C(source, "source", vd::EnumOf<vd::ForecastSource>, vd::NotNull, "'nws'", "", 1)

VD_DECLARE_ROW(Forecasts, Forecast, VD_FORECASTS_COLUMNS)

} // namespace vd
