/*
 * Fetches parallel daily lists from the forecast service and joins them by index into one record
 * per date. The public method only wraps fetch() and turns whatever it throws into an empty
 * series, so callers cannot tell a failure from an answer without days. Dates, evapotranspiration
 * and rain are required lists; the temperatures are optional.
 */
#include "data/services/weather/open_meteo_et_service.h"

#include "data/helpers/decimal_text.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "data/services/weather/weather_json.h"
#include "data/services/weather/weather_units.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

std::optional<double> valueAt(const QJsonValue& list, qsizetype index, const char* field) {
    // Covers a list that is absent or shorter than the list of dates, so the caller can use the
    // date's index on each list without checking it.
    if (!list.isArray() || index >= list.toArray().size())
        return std::nullopt;
    return numberOrNull(list.toArray().at(index), field);
}

} // namespace

// Shares the current-conditions service's options, including its name, base address and timeouts.
OpenMeteoEtService::OpenMeteoEtService()
    : OpenMeteoEtService(HttpClient(OpenMeteoCurrentService::defaultOptions())) {}
OpenMeteoEtService::OpenMeteoEtService(HttpClient client)
    : m_client(std::move(client)) {}

std::vector<EtPrecipDay> OpenMeteoEtService::dailySeries(double latitude, double longitude, int pastDays,
                                                         int forecastDays) const {
    // The series is all or nothing: if the third day holds a value that makes numberOrNull()
    // throw, the two days already built are dropped as well.
    try {
        return fetch(latitude, longitude, pastDays, forecastDays);
    } catch (...) {
        return {};
    }
}

std::vector<EtPrecipDay> OpenMeteoEtService::fetch(double latitude, double longitude, int pastDays,
                                                   int forecastDays) const {
    // Temperatures are requested in Fahrenheit, but no precipitation unit is set, so rain and
    // evapotranspiration arrive in millimetres and are converted below. Adding the unit here would
    // mean removing that conversion.
    const HttpResponse response = m_client.get(
        QStringLiteral("/forecast"),
        {{QStringLiteral("latitude"), DecimalText::shortest(latitude)},
         {QStringLiteral("longitude"), DecimalText::shortest(longitude)},
         {QStringLiteral("daily"),
          QStringLiteral(
              "et0_fao_evapotranspiration,precipitation_sum,temperature_2m_max,temperature_2m_min")},
         {QStringLiteral("past_days"), QString::number(pastDays)},
         {QStringLiteral("forecast_days"), QString::number(forecastDays)},
         {QStringLiteral("timezone"), QStringLiteral("auto")},
         {QStringLiteral("temperature_unit"), QStringLiteral("fahrenheit")}});
    if (response.status != 200 || response.body.isEmpty())
        return {};
    const QJsonDocument doc = decodeBody(response);
    if (!doc.isObject() || !doc.object().value(QLatin1String("daily")).isObject())
        return {};
    const QJsonObject daily = doc.object().value(QLatin1String("daily")).toObject();
    const QJsonValue times = daily.value(QLatin1String("time"));
    const QJsonValue et0 = daily.value(QLatin1String("et0_fao_evapotranspiration"));
    const QJsonValue precipitation = daily.value(QLatin1String("precipitation_sum"));
    // The temperature lists are left out of this check on purpose of the result: without them each
    // day is still built, with empty temperatures.
    if (!times.isArray() || !et0.isArray() || !precipitation.isArray())
        return {};
    const QJsonValue highs = daily.value(QLatin1String("temperature_2m_max"));
    const QJsonValue lows = daily.value(QLatin1String("temperature_2m_min"));

    std::vector<EtPrecipDay> days;
    const QJsonArray timeList = times.toArray();
    for (qsizetype i = 0; i < timeList.size(); ++i) {
        const auto date = parseServiceDay(timeList.at(i).toVariant().toString());
        // Skipping a date does not shift the others, because `i` still points to the same position
        // in each list: if entry 0 is unreadable, the first day built uses the values at index 1.
        if (!date)
            continue;
        // A missing amount counts as 0, so it cannot be told from a dry day, while a missing
        // temperature stays empty. As an example of the conversion, 25.4 mm of rain become 1 inch.
        days.push_back(EtPrecipDay{.date = *date,
                                   .et0In = valueAt(et0, i, "et0_fao_evapotranspiration").value_or(0.0) *
                                            WeatherUnits::kInchesPerMillimetre,
                                   .precipIn = valueAt(precipitation, i, "precipitation_sum").value_or(0.0) *
                                               WeatherUnits::kInchesPerMillimetre,
                                   .maxTempF = valueAt(highs, i, "temperature_2m_max"),
                                   .minTempF = valueAt(lows, i, "temperature_2m_min")});
    }
    return days;
}

} // namespace vd
