#pragma once

#include "data/services/alerts/public/weather_alerts_row.h"
#include "data/table/table_base.h"

namespace vd {

VD_DECLARE_TABLE(WeatherAlerts, WeatherAlert, VD_WEATHER_ALERTS_COLUMNS)

} // namespace vd
