#include "data/core_test_rows.h"
#include "data/errors.h"
#include "data/repositories/active_property_repository.h"
#include "data/repositories/drought_sync_state_repository.h"
#include "data/repositories/forecast_repository.h"
#include "data/repositories/frost_date_repository.h"
#include "data/repositories/inat_sync_state_repository.h"
#include "data/repositories/season_window_repository.h"
#include "data/repositories/weather_provider_repository.h"
#include "data/repositories/weather_sample_repository.h"
#include "data/tables/drought_sync_state_table.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/season_windows_table.h"
#include "data/tables/weather_samples_table.h"

#include <algorithm>
#include <tuple>

using namespace vd;
using vd::test::CoreServicesTest;

namespace {

class EnvironmentTest : public CoreServicesTest {
protected:
    void SetUp() override {
        CoreServicesTest::SetUp();
        addProperty(QStringLiteral("P"), 200);
        addProperty(QStringLiteral("Q"), 100);
        ActivePropertyRepository(db()).store(QStringLiteral("P"));
    }
    void addForecast(const QString& id, const SqlValue& owner) {
        db().execute(
            QStringLiteral(
                "INSERT INTO forecasts (id, property_id, retrieved_at, valid_for_date) VALUES (?, ?, ?, ?)"),
            {id, owner, kNow, kNow});
    }
    static ForecastsCompanion forecast(const QString& id,
                                       const std::optional<QString>& owner = std::nullopt) {
        return ForecastsCompanion{
            .id = id, .propertyId = owner, .retrievedAt = at(kNow), .validForDate = at(kNow)};
    }
    QStringList forecastIds() {
        QStringList out;
        for (const auto& f : ForecastRepository(db()).forActiveProperty())
            out << f.id;
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(EnvironmentTest, ForecastsAreScopedToTheActivePropertyAndLegacyRows) {
    addForecast(QStringLiteral("p"), QStringLiteral("P"));
    addForecast(QStringLiteral("q"), QStringLiteral("Q"));
    addForecast(QStringLiteral("legacy"), SqlValue{});
    EXPECT_EQ(forecastIds(), (QStringList{QStringLiteral("legacy"), QStringLiteral("p")}));
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    EXPECT_EQ(forecastIds(), QStringList{QStringLiteral("legacy")});
}

TEST_F(EnvironmentTest, ReplaceForecastsStampsTheCallsProperty) {
    addForecast(QStringLiteral("old-p"), QStringLiteral("P"));
    addForecast(QStringLiteral("old-q"), QStringLiteral("Q"));
    addForecast(QStringLiteral("legacy"), SqlValue{});
    ForecastRepository(db()).replace(
        {forecast(QStringLiteral("n1"), QStringLiteral("Q")), forecast(QStringLiteral("n2"))});
    EXPECT_EQ(forecastIds(), (QStringList{QStringLiteral("n1"), QStringLiteral("n2")}));
    EXPECT_EQ(countWhere(QStringLiteral("forecasts"), QStringLiteral("property_id = 'P'")), 2);
    EXPECT_EQ(countWhere(QStringLiteral("forecasts"), QStringLiteral("id = 'old-q'")), 1) << "Q's rows stay";

    ForecastRepository(db()).replace({});
    EXPECT_TRUE(forecastIds().isEmpty());
}

TEST_F(EnvironmentTest, FailedReplaceKeepsTheOldForecasts) {
    addForecast(QStringLiteral("old-p"), QStringLiteral("P"));
    addForecast(QStringLiteral("taken"), QStringLiteral("Q"));
    EXPECT_THROW(
        ForecastRepository(db()).replace({forecast(QStringLiteral("n1")), forecast(QStringLiteral("taken"))}),
        SqliteError);
    EXPECT_EQ(forecastIds(), QStringList{QStringLiteral("old-p")});
    EXPECT_EQ(countWhere(QStringLiteral("forecasts"), QStringLiteral("id = 'n1'")), 0);
}

TEST_F(EnvironmentTest, WeatherSamplesSinceIncludeTheBoundaryNewestFirst) {
    for (const auto& [id, t] :
         std::vector<std::pair<const char*, std::int64_t>>{{"a", 100}, {"b", 200}, {"c", 300}})
        db().execute(
            QStringLiteral("INSERT INTO weather_samples (id, sampled_at, property_id) VALUES (?, ?, 'P')"),
            {QString::fromLatin1(id), t});
    const auto samples = WeatherSampleRepository(db()).forProperty(std::nullopt, at(200));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].id, QStringLiteral("c"));
    EXPECT_EQ(samples[1].id, QStringLiteral("b"));
    EXPECT_EQ(WeatherSampleRepository(db()).latest()->id, QStringLiteral("c"));
    EXPECT_TRUE(WeatherSampleRepository(db()).forProperty(QStringLiteral("Q")).empty());
}

TEST_F(EnvironmentTest, WeatherReadingsAreThePropertysSamplesTimeSourceTemperatureAndRain) {
    // Id, place, time, source, temperature, rain today.
    const std::vector<std::tuple<const char*, SqlValue, std::int64_t, const char*, SqlValue, SqlValue>> rows{
        {"old", QStringLiteral("P"), 100, "ambientWeather", 70.0, 0.1},
        {"legacy", SqlValue{}, 200, "ambientWeather", 71.5, SqlValue{}},
        {"forecast", QStringLiteral("P"), 250, "openMeteo", SqlValue{}, 0.3},
        {"other", QStringLiteral("Q"), 260, "ambientWeather", 60.0, 0.0},
        {"new", QStringLiteral("P"), 300, "ambientWeather", SqlValue{}, SqlValue{}},
    };
    for (const auto& [id, property, t, source, temp, rain] : rows)
        db().execute(
            QStringLiteral("INSERT INTO weather_samples (id, property_id, sampled_at, source, temp_f, "
                           "precip_today_in) VALUES (?, ?, ?, ?, ?, ?)"),
            {QString::fromLatin1(id), property, t, QString::fromLatin1(source), temp, rain});
    const auto full = WeatherSampleRepository(db()).forProperty(QStringLiteral("P"), at(200));
    const auto lean = WeatherSampleRepository(db()).readingsForProperty(QStringLiteral("P"), at(200));
    ASSERT_EQ(full.size(), 3u) << "new, forecast and legacy, newest first";
    ASSERT_EQ(lean.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(lean[i].sampledAt, full[i].sampledAt) << full[i].id.toStdString();
        EXPECT_EQ(lean[i].source, full[i].source) << full[i].id.toStdString();
        EXPECT_EQ(lean[i].tempF, full[i].tempF) << full[i].id.toStdString();
        EXPECT_EQ(lean[i].precipTodayIn, full[i].precipTodayIn) << full[i].id.toStdString();
    }
}

TEST_F(EnvironmentTest, SeasonWindowUpsertsPerPropertyAndFallsBackToLegacy) {
    db().execute(QStringLiteral(
        "INSERT INTO season_windows (id, property_id, latitude, longitude, model, detected_model, source) "
        "VALUES ('singleton', NULL, 1, 1, 'frostBased', 'frostBased', 'manual')"));
    db().execute(QStringLiteral(
        "INSERT INTO season_windows (id, property_id, latitude, longitude, model, detected_model) "
        "VALUES ('Q', 'Q', 2, 2, 'heatBased', 'heatBased')"));
    EXPECT_EQ(SeasonWindowRepository(db()).forProperty()->id, QStringLiteral("singleton"))
        << "legacy, never Q's row";

    SeasonWindowRepository(db()).save(10, 20, QStringLiteral("frostBased"), QStringLiteral("heatBased"), 60,
                                      300);
    SeasonWindowRepository(db()).save(11, 21, QStringLiteral("aseasonal"), QStringLiteral("aseasonal"),
                                      std::nullopt, std::nullopt, at(kNow - 50));
    const auto own = SeasonWindowRepository(db()).forProperty();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->id, QStringLiteral("P"));
    EXPECT_EQ(own->latitude, 11);
    EXPECT_EQ(own->model, QStringLiteral("aseasonal"));
    EXPECT_EQ(own->seasonOpenDoy, std::nullopt);
    EXPECT_EQ(own->source, QStringLiteral("open-meteo"));
    EXPECT_EQ(own->calculatedAt.toSecsSinceEpoch(), kNow - 50);
    EXPECT_EQ(countWhere(QStringLiteral("season_windows"), QStringLiteral("id = 'P'")), 1);

    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    SeasonWindowRepository(db()).save(5, 5, QStringLiteral("frostBased"), QStringLiteral("frostBased"), 1, 2);
    const auto legacy = SeasonWindowRepository(db()).forProperty();
    EXPECT_EQ(legacy->id, QStringLiteral("singleton"));
    EXPECT_EQ(legacy->source, QStringLiteral("manual")) << "an existing row keeps its source";
    EXPECT_EQ(legacy->latitude, 5);
}

TEST_F(EnvironmentTest, FrostDatesReplaceOnlyTheActivePropertysRow) {
    db().execute(QStringLiteral(
        "INSERT INTO frost_dates (id, property_id, latitude, longitude, last_spring_frost_avg, "
        "first_fall_frost_avg, growing_season_days) VALUES ('legacy', NULL, 1, 1, 1, 2, 100)"));
    FrostDateRepository(db()).save(at(1000), at(2000), 150, QStringLiteral("NOAA"), 40, -80);
    FrostDateRepository(db()).save(at(1100), at(2100), 160, QStringLiteral("NOAA"), 40, -80);
    EXPECT_EQ(countWhere(QStringLiteral("frost_dates"), QStringLiteral("property_id = 'P'")), 1);
    EXPECT_EQ(countWhere(QStringLiteral("frost_dates"), QStringLiteral("property_id IS NULL")), 1);
    EXPECT_EQ(FrostDateRepository(db()).forActiveProperty()->growingSeasonDays, 160);
}

TEST_F(EnvironmentTest, StateRowIdsAndFallbacks) {
    EXPECT_EQ(DroughtSyncStateRepository(db()).rowId(), QStringLiteral("P"));
    EXPECT_EQ(InatSyncStateRepository(db()).rowId(QStringLiteral("Q")), QStringLiteral("Q"));
    db().execute(QStringLiteral("INSERT INTO drought_sync_state (id) VALUES ('singleton')"));
    EXPECT_EQ(DroughtSyncStateRepository(db()).forActiveProperty()->id, QStringLiteral("singleton"))
        << "P has no row of its own";
    db().execute(QStringLiteral("UPDATE properties SET status = 'archived'"));
    EXPECT_EQ(DroughtSyncStateRepository(db()).rowId(), QStringLiteral("singleton"));
    EXPECT_EQ(InatSyncStateRepository(db()).rowId(), QStringLiteral("singleton"));
}

TEST_F(EnvironmentTest, WeatherProviderSetting) {
    EXPECT_EQ(WeatherProviderRepository(db()).active(), std::nullopt);
    WeatherProviderRepository(db()).setActive(QStringLiteral("tempest"));
    EXPECT_EQ(WeatherProviderRepository(db()).active(), QStringLiteral("tempest"));
    WeatherProviderRepository(db()).setActive(QStringLiteral(""));
    EXPECT_EQ(countWhere(QStringLiteral("kv_cache"), QStringLiteral("key = 'byok.activeWeather'")), 0);
    EXPECT_EQ(WeatherProviderRepository(db()).active(), std::nullopt);
}
