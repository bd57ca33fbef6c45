#include "data/tables/weather_samples_table.h"

namespace vd {

VD_DEFINE_TABLE(WeatherSamples, WeatherSample, VD_WEATHER_SAMPLES_COLUMNS, "weather_samples", VD_KEY("id"),
                VD_NO_UNIQUE)

} // namespace vd
