#pragma once

#include "data/services/weather/public/forecasts_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(Forecasts, Forecast, VD_FORECASTS_COLUMNS)

} // namespace vd
