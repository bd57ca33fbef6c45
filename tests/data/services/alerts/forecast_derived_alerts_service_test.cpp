/*
 * Derives heat and dust alerts from daily forecast numbers and checks thresholds, ids and wording.
 * The first tests pass hand-made days straight to the deriving function; the last one serves
 * forecast JSON locally, so that the column arrays have to be turned into days first. A quiet
 * forecast gives an empty list, while one that cannot be read gives an empty optional.
 */
#include "data/services/alerts/forecast_derived_alerts_service.h"

#include "support/local_http_server.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using test::LocalHttpServer;

// Built without a time spec, so this is midnight in local time, not UTC.
const QDateTime kDay(QDate(2025, 7, 2), QTime(0, 0));

// The arguments run temperature, sustained wind, gust, humidity, and {} stands for a value the
// forecast does not give.
ForecastAlertDay alertDay(std::optional<double> maxTemp, std::optional<double> wind,
                          std::optional<double> gust, std::optional<double> humidity) {
    return ForecastAlertDay{.date = kDay,
                            .maxTempC = maxTemp,
                            .windSpeedKmh = wind,
                            .windGustKmh = gust,
                            .minHumidityPct = humidity};
}

// Cuts each id to its first two dash-separated parts, so "forecast-heat-2025-07-02-33.45,-112.07"
// becomes "forecast-heat" and the thresholds can be compared without dates or places.
QStringList ids(const std::vector<NormalizedAlert>& alerts) {
    QStringList out;
    for (const auto& a : alerts)
        out << a.id.section(QLatin1Char('-'), 0, 1);
    return out;
}

TEST(ForecastDerivedAlerts, ThresholdsForHeatAndDust) {
    struct Case {
        const char* name;
        ForecastAlertDay day;
        QStringList kinds;
    };
    // Heat starts at exactly 40 °C. Dust needs wind of at least 40 km/h and humidity of at most 30
    // %, both bounds included. A gust replaces the sustained wind even when it is lower: gust 38
    // with wind 45 gives no dust.
    const Case cases[] = {
        {"40.0 is heat", alertDay(40.0, {}, {}, {}), {"forecast-heat"}},
        {"39.9 is not", alertDay(39.9, {}, {}, {}), {}},
        {"the gust is the only wind used", alertDay({}, 45, 38, 20), {}},
        {"no gust: the sustained wind", alertDay({}, 45, {}, 20), {"forecast-dust"}},
        {"40 km/h and exactly 30 %", alertDay({}, {}, 40, 30), {"forecast-dust"}},
        {"30.5 % is too humid", alertDay({}, {}, 40, 30.5), {}},
        {"no humidity, no dust", alertDay({}, {}, 60, {}), {}},
        {"both on one day, heat first", alertDay(43, {}, 50, 10), {"forecast-heat", "forecast-dust"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(deriveForecastAlerts({c.day}, 33.4484, -112.074)), c.kinds) << c.name;
}

TEST(ForecastDerivedAlerts, StableIdsAndHeadlines) {
    auto alerts = deriveForecastAlerts({alertDay(42, {}, 45, 12)}, 33.4484, -112.074);
    ASSERT_EQ(alerts.size(), 2u);
    // The id carries the kind, the date and the point rounded to two decimals: 33.4484 becomes
    // 33.45 and -112.074 becomes -112.07.
    EXPECT_EQ(alerts[0].id, QStringLiteral("forecast-heat-2025-07-02-33.45,-112.07"));
    EXPECT_EQ(alerts[0].headline, QStringLiteral("Forecast high 42°C on Jul 2"));
    EXPECT_EQ(alerts[0].kind, GardenAlertKind::heat);
    EXPECT_EQ(alerts[0].severity, QStringLiteral("Moderate"));
    // The alert covers its forecast day: onset at midnight, expiry 86400 seconds later.
    EXPECT_EQ(alerts[0].expires, kDay.addSecs(86400));
    EXPECT_EQ(alerts[0].onset, kDay);
    EXPECT_EQ(alerts[1].id, QStringLiteral("forecast-dust-2025-07-02-33.45,-112.07"));
    EXPECT_EQ(alerts[1].headline, QStringLiteral("Strong, dry winds forecast Jul 2"));
    EXPECT_EQ(alerts[1].severity, QStringLiteral("Minor"));
    EXPECT_EQ(alerts[1].suggestedAction,
              QStringLiteral(
                  "Get row covers on tender seedlings. Water foliage after it passes to rinse off grit."));
    EXPECT_EQ(deriveForecastAlerts({alertDay(42, {}, 45, 12)}, 33.4484, -112.074), alerts)
        << "the same on every run";

    // The headline rounds to whole degrees, so 40.5 goes up to 41 and 41.4 goes down to 41.
    EXPECT_EQ(deriveForecastAlerts({alertDay(40.5, {}, {}, {})}, 0, 0).at(0).headline,
              QStringLiteral("Forecast high 41°C on Jul 2"));
    EXPECT_EQ(deriveForecastAlerts({alertDay(41.4, {}, {}, {})}, 0, 0).at(0).headline,
              QStringLiteral("Forecast high 41°C on Jul 2"));
}

TEST(ForecastDerivedAlerts, FetchesThreeDaysAndReportsUnreadableForecasts) {
    LocalHttpServer server;
    const auto scope = server.serve(QString::fromLatin1(ForecastDerivedAlertsService::kService));
    // The columns are matched by position. Day one is hot at 41, the second is dropped for its
    // unreadable date despite its 50, and the third has no temperature but a gust of 55 at 20 %
    // humidity. The sustained wind column is absent altogether, which is allowed.
    server.on(
        QStringLiteral("/forecast"),
        {.body = R"({"daily":{"time":["2025-07-01","bad","2025-07-03"],"temperature_2m_max":[41,50,null],
                          "wind_gusts_10m_max":[10,10,55],"relative_humidity_2m_min":[50,50,20]}})"});
    auto alerts = ForecastDerivedAlertsService().activeAlertsAt(-25.5, 133.0);
    ASSERT_TRUE(alerts);
    ASSERT_EQ(alerts->size(), 2u);
    // The double dash is the separator followed by the minus sign of the southern latitude.
    EXPECT_EQ(alerts->at(0).id, QStringLiteral("forecast-heat-2025-07-01--25.50,133.00"));
    EXPECT_EQ(alerts->at(1).id, QStringLiteral("forecast-dust-2025-07-03--25.50,133.00"));
    const auto query = server.lastRequest()->query;
    EXPECT_EQ(query.queryItemValue(QStringLiteral("forecast_days")), QStringLiteral("3"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("wind_speed_unit")), QStringLiteral("kmh"));
    // Full decoding makes the comparison independent of whether the commas were percent-encoded in
    // the request.
    EXPECT_EQ(
        query.queryItemValue(QStringLiteral("daily"), QUrl::FullyDecoded),
        QStringLiteral("temperature_2m_max,wind_speed_10m_max,wind_gusts_10m_max,relative_humidity_2m_min"));

    // An empty time list is a readable forecast with nothing to report, even without the other
    // columns.
    server.on(QStringLiteral("/forecast"), {.body = R"({"daily":{"time":[]}})"});
    alerts = ForecastDerivedAlertsService().activeAlertsAt(-25.5, 133.0);
    ASSERT_TRUE(alerts);
    EXPECT_TRUE(alerts->empty());

    // Four ways to fail: a server error, a body that is not JSON, a time column that is not an
    // array, and a temperature that is text. The last differs from a null temperature, which is
    // accepted above.
    for (const auto& route :
         {LocalHttpServer::Route{.status = 500, .body = "{}"}, LocalHttpServer::Route{.body = "not json"},
          LocalHttpServer::Route{.body = R"({"daily":{"time":"2025-07-01"}})"},
          LocalHttpServer::Route{.body =
                                     R"({"daily":{"time":["2025-07-01"],"temperature_2m_max":["hot"]}})"}}) {
        server.on(QStringLiteral("/forecast"), route);
        EXPECT_EQ(ForecastDerivedAlertsService().activeAlertsAt(-25.5, 133.0), std::nullopt)
            << route.body.constData();
    }
}

} // namespace
} // namespace vd
