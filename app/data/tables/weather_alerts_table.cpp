#include "data/tables/weather_alerts_table.h"

namespace vd {

VD_DEFINE_TABLE(WeatherAlerts, WeatherAlert, VD_WEATHER_ALERTS_COLUMNS, "weather_alerts", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
