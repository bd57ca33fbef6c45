#include "data/services/weather/public/et_precip_day.h"

#include "data/helpers/property_time_zone.h"
#include "data/services/weather/weather_data_error.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using json = nlohmann::ordered_json;

QDateTime midnight(const QDate& date) {
    return propertyDateTime(date, QTime(0, 0));
}

TEST(EtPrecipDayJson, RoundTripsWithTheTemperaturesOnlyWhenKnown) {
    const EtPrecipDay bare{.date = midnight(QDate(2026, 6, 5)), .et0In = 0.2, .precipIn = 0};
    EXPECT_EQ(bare.toJson().dump(), R"({"d":"2026-06-05","et":0.2,"p":0.0})");
    EXPECT_EQ(EtPrecipDay::fromJson(bare.toJson()), bare);

    const EtPrecipDay full{
        .date = midnight(QDate(987, 1, 2)), .et0In = 0.1, .precipIn = 0.5, .maxTempF = 88.5, .minTempF = 61};
    EXPECT_EQ(full.toJson().dump(), R"({"d":"0987-01-02","et":0.1,"p":0.5,"tx":88.5,"tn":61.0})");
    EXPECT_EQ(EtPrecipDay::fromJson(full.toJson()), full);
}

TEST(EtPrecipDayJson, ReadsNullsAsZeroOrUnknownAndRefusesWhatIsNoDay) {
    EXPECT_EQ(EtPrecipDay::fromJson(json::parse(R"({"d":"2026-06-05","et":null,"tx":null})")),
              (EtPrecipDay{.date = midnight(QDate(2026, 6, 5))}));
    for (const char* text : {R"({"d":"June"})", R"({"et":1})", R"({"d":5})", R"([])"})
        EXPECT_FALSE(EtPrecipDay::fromJson(json::parse(text))) << text;
    for (const char* text : {R"({"d":"2026-06-05","et":"0.2"})", R"({"d":"2026-06-05","tn":true})"})
        EXPECT_THROW(EtPrecipDay::fromJson(json::parse(text)), WeatherDataError) << text;
}

} // namespace
} // namespace vd
