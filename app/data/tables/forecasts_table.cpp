#include "data/tables/forecasts_table.h"

namespace vd {

VD_DEFINE_TABLE(Forecasts, Forecast, VD_FORECASTS_COLUMNS, "forecasts", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
