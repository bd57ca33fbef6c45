#include "data/services/weather/open_meteo_et_service.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/weather/open_meteo_current_service.h"
#include "weather_server.h"

namespace vd {
namespace {

constexpr double kMm = 0.03937007874015748;

QDateTime dayMidnight(int day) {
    return propertyDateTime(QDate(2026, 6, day), QTime(0, 0));
}

class OpenMeteoEt : public ::testing::Test {
protected:
    std::vector<EtPrecipDay> series(int past = 7, int ahead = 7) {
        return OpenMeteoEtService().dailySeries(45.5, -122.25, past, ahead);
    }
    void answer(QByteArray body, int status = 200) {
        m_server.on(QStringLiteral("/forecast"), {.status = status, .body = std::move(body)});
    }

    test::WeatherServer m_server{OpenMeteoCurrentService::kService, QStringLiteral("/v1")};
};

TEST_F(OpenMeteoEt, OneDayPerDateInInchesWithTheTemperaturesWhenGiven) {
    answer(R"({"daily":{"time":["2026-06-14","2026-06-15","not a day","2026-06-16"],
        "et0_fao_evapotranspiration":[5,null,1,2.54],
        "precipitation_sum":[0,12.7,1],
        "temperature_2m_max":[80,81,82,83]}})");
    const auto days = series(10, 0);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].date, dayMidnight(14));
    EXPECT_DOUBLE_EQ(days[0].et0In, 5 * kMm);
    EXPECT_DOUBLE_EQ(days[0].precipIn, 0);
    EXPECT_EQ(days[0].maxTempF, 80);
    EXPECT_FALSE(days[0].minTempF);
    EXPECT_DOUBLE_EQ(days[1].et0In, 0);
    EXPECT_DOUBLE_EQ(days[1].precipIn, 12.7 * kMm);
    // The rain list ends early: the last day is kept, with no rain.
    EXPECT_EQ(days[2].date, dayMidnight(16));
    EXPECT_DOUBLE_EQ(days[2].precipIn, 0);
    EXPECT_EQ(days[2].maxTempF, 83);
    const auto q = m_server.last()->query;
    EXPECT_EQ(
        q.queryItemValue(QStringLiteral("daily"), QUrl::FullyDecoded),
        QStringLiteral("et0_fao_evapotranspiration,precipitation_sum,temperature_2m_max,temperature_2m_min"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("past_days")), QStringLiteral("10"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("forecast_days")), QStringLiteral("0"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("timezone")), QStringLiteral("auto"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("temperature_unit")), QStringLiteral("fahrenheit"));
}

TEST_F(OpenMeteoEt, NeverFailsAndGivesNoDaysForAnythingElse) {
    const struct {
        const char* name;
        QByteArray body;
        int status;
    } cases[] = {
        {"401", R"({"daily":{}})", 401},
        {"429", R"({"daily":{}})", 429},
        {"500", R"({"daily":{}})", 500},
        {"broken", "{", 200},
        {"empty", "", 200},
        {"no rain list", R"({"daily":{"time":["2026-06-14"],"et0_fao_evapotranspiration":[1]}})", 200},
        {"text number", R"({"daily":{"time":["2026-06-14"],"et0_fao_evapotranspiration":["1"],
            "precipitation_sum":[0]}})",
         200},
        {"empty lists", R"({"daily":{"time":[],"et0_fao_evapotranspiration":[],"precipitation_sum":[]}})",
         200},
    };
    for (const auto& c : cases) {
        answer(c.body, c.status);
        EXPECT_TRUE(series().empty()) << c.name;
    }
}

} // namespace
} // namespace vd
