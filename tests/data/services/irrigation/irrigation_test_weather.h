/*
 * Stands in for two weather services by serving canned JSON from a local HTTP server. The
 * constructor redirects both services to that server and leaves the archive failing, so a test
 * works without normals until it calls normals(). A test sets up its answers first, then runs the
 * code under test, and can read the request counts afterwards. Dates are taken from propertyNow()
 * when an answer is built, so a clock override has to be in place before that.
 */
#pragma once

// The forecast and archive services of the irrigation tests, on 127.0.0.1, and the days they
// answer with.
#include "data/helpers/property_time_zone.h"
#include "data/services/climate/frost_date_service.h"
#include "data/services/weather/climate_normals_service.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "platform/clock.h"
#include "support/local_http_server.h"

#include <QStringList>
#include <map>
#include <memory>
#include <optional>

namespace vd::test {

// A default day has no evapotranspiration, no rain and a high of 75. An empty highF is sent as
// JSON null, a day whose high is unknown.
struct SeriesDay {
    double etMm = 0;
    double rainMm = 0;
    std::optional<double> highF = 75;
};

inline constexpr double kMmPerInch = 25.4;

class IrrigationWeather {
public:
    // Clears the normals cache here and again in the destructor, because it is static and would
    // otherwise carry one test's normals into the next.
    IrrigationWeather()
        : m_forecast(
              m_server.serve(QString::fromLatin1(OpenMeteoCurrentService::kService), QStringLiteral("/v1")))
        , m_archive(
              m_server.serve(QString::fromLatin1(FrostDateService::kArchiveService), QStringLiteral("/a1"))) {
        ClimateNormalsService::clearCache();
        noNormals();
    }
    ~IrrigationWeather() { ClimateNormalsService::clearCache(); }

    // Days from a week ago to six days ahead of today (property calendar); `days` by offset
    // from today, the rest `others`.
    void series(const std::map<int, SeriesDay>& days, SeriesDay others = {}) {
        // The four lists are filled in step, since the JSON matches a value to its date by array
        // index.
        QStringList times, et, rain, highs;
        const QDate today = propertyNow().date();
        for (int offset = -7; offset <= 6; ++offset) {
            const auto found = days.find(offset);
            const SeriesDay day = found == days.end() ? others : found->second;
            times << u'"' + today.addDays(offset).toString(Qt::ISODate) + u'"';
            et << QString::number(day.etMm, 'g', 12);
            rain << QString::number(day.rainMm, 'g', 12);
            highs << (day.highF ? QString::number(*day.highF) : QStringLiteral("null"));
        }
        m_server.on(QStringLiteral("/v1/forecast"),
                    {.body = QStringLiteral(R"({"daily":{"time":[%1],"et0_fao_evapotranspiration":[%2],)"
                                            R"("precipitation_sum":[%3],"temperature_2m_max":[%4]}})")
                                 .arg(times.join(u','), et.join(u','), rain.join(u','), highs.join(u','))
                                 .toUtf8()});
    }
    // The body is still valid JSON, so only the status marks the failure.
    void forecastDown() { m_server.on(QStringLiteral("/v1/forecast"), {.status = 503, .body = "{}"}); }
    int forecastRequests() const { return m_server.count(QStringLiteral("/v1/forecast")); }

    // Every day of `month` in the five years before this one at `mm` of ET₀.
    void normals(int month, double mm) {
        QStringList times, values;
        const int year = propertyNow().date().year();
        // In 2026 this covers 2021 to 2025; for July that is 5 × 31 = 155 entries. Other months
        // are absent from the answer.
        for (int y = year - 5; y < year; ++y)
            for (int d = 1; d <= QDate(y, month, 1).daysInMonth(); ++d) {
                times << u'"' + QDate(y, month, d).toString(Qt::ISODate) + u'"';
                values << QString::number(mm, 'g', 12);
            }
        m_server.on(QStringLiteral("/a1/archive"),
                    {.body = QStringLiteral(R"({"daily":{"time":[%1],"et0_fao_evapotranspiration":[%2]}})")
                                 .arg(times.join(u','), values.join(u','))
                                 .toUtf8()});
    }
    int normalsRequests() const { return m_server.count(QStringLiteral("/a1/archive")); }
    void noNormals() { m_server.on(QStringLiteral("/a1/archive"), {.status = 500, .body = "{}"}); }

private:
    // Declared before the overrides it creates, so it is built first and destroyed last.
    LocalHttpServer m_server;
    std::unique_ptr<ScopedServiceOverride> m_forecast;
    std::unique_ptr<ScopedServiceOverride> m_archive;
};

} // namespace vd::test
