#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One row per current-conditions reading (own station or the forecast service's fallback).
// A value the source did not report stays NULL, never 0.
#define VD_WEATHER_SAMPLES_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      131)                                                                                                   \
    C(sampledAt, "sampled_at", vd::DateTime, vd::NotNull, "", "", 1)                                         \
    C(tempF, "temp_f", vd::Real, vd::Nullable, "", "", 1)                                                    \
    C(humidity, "humidity", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(windMph, "wind_mph", vd::Real, vd::Nullable, "", "", 1)                                                \
    C(windGustMph, "wind_gust_mph", vd::Real, vd::Nullable, "", "", 1)                                       \
    C(precipTodayIn, "precip_today_in", vd::Real, vd::Nullable, "", "", 1)                                   \
    C(precipPast24hIn, "precip_past24h_in", vd::Real, vd::Nullable, "", "", 78)                              \
    C(pressureIn, "pressure_in", vd::Real, vd::Nullable, "", "", 1)                                          \
    C(source, "source", vd::EnumOf<vd::WeatherSource>, vd::NotNull, "'ambientWeather'", "", 1)               \
    C(rawPayloadJson, "raw_payload_json", vd::Text, vd::Nullable, "", "", 1)

VD_DECLARE_ROW(WeatherSamples, WeatherSample, VD_WEATHER_SAMPLES_COLUMNS)
VD_DECLARE_TABLE(WeatherSamples, WeatherSample, VD_WEATHER_SAMPLES_COLUMNS)

} // namespace vd
