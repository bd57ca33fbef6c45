#include "support/rule_engine_fixture.h"
#include "support/rule_engine_test_access.h"

namespace vd {
namespace {

using test::TemplateSpec;

QDateTime weatherDay(int month, int dayOfMonth, int year = 2026) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(0, 0));
}

DailyForecast forecastDay(const QDateTime& date, std::optional<double> low,
                          std::optional<double> high = std::nullopt,
                          std::optional<double> rain = std::nullopt) {
    return DailyForecast{.date = date,
                         .lowF = low,
                         .highF = high,
                         .precipProbability = std::nullopt,
                         .precipAmountIn = rain,
                         .summary = std::nullopt};
}

class WeatherRules : public test::RuleEngineFixture {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        at(QDateTime(QDate(2026, 11, 3), QTime(10, 0)));
    }
    void rule(const char* id, const char* trigger,
              std::optional<QString> description = QStringLiteral("Cover plants.")) {
        test::addTemplate(db(), TemplateSpec{.id = QString::fromLatin1(id),
                                             .name = QString::fromLatin1(id),
                                             .kind = RuleKind::weatherCondition,
                                             .trigger = QString::fromLatin1(trigger),
                                             .description = description});
    }
    // The condition line of the one reminder the run made, or none.
    std::optional<QString> conditionOf(const RuleEngineReport& report) {
        const auto rows = allReminders();
        if (report.created != 1 || rows.size() != 1)
            return std::nullopt;
        return rows[0].body->section(u'\n', -1);
    }
};

TEST_F(WeatherRules, EveryMetricWithItsHorizonAndConditionText) {
    struct Case {
        const char* what;
        const char* trigger;
        std::vector<DailyForecast> forecast;
        std::optional<CurrentWeather> current;
        Units units;
        std::optional<const char*> condition;
    };
    const std::vector<Case> cases{
        {"the first low that holds, within 24 h",
         R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})",
         {forecastDay(weatherDay(11, 3), 35), forecastDay(weatherDay(11, 4), 31)},
         std::nullopt,
         Units::imperial,
         "Forecast low 31°F on 2026-11-04"},
        {"a day without a low is skipped",
         R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})",
         {forecastDay(weatherDay(11, 3), std::nullopt), forecastDay(weatherDay(11, 4), 30)},
         std::nullopt,
         Units::metric,
         "Forecast low -1°C on 2026-11-04"},
        {"a horizon that ends before the cold day",
         R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32,"horizon_hours":12})",
         {forecastDay(weatherDay(11, 3), 35), forecastDay(weatherDay(11, 4), 31)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"the first high that holds, within 48 h (the flock's heat rule)",
         R"({"kind":"weather","metric":"forecast_high_f","op":">=","value":85,"horizon_hours":48})",
         {forecastDay(weatherDay(11, 3), 60, 80), forecastDay(weatherDay(11, 4), 60, 87)},
         std::nullopt,
         Units::imperial,
         "Forecast high 87°F on 2026-11-04"},
        {"a high past the horizon",
         R"({"kind":"weather","metric":"forecast_high_f","op":">=","value":85})",
         {forecastDay(weatherDay(11, 3), 60, 80), forecastDay(weatherDay(11, 5), 60, 90)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"rain over 48 h: today and tomorrow, as the advisor counts; a missing amount adds nothing",
         R"({"kind":"weather","metric":"forecast_precip_in","op":">=","value":0.5})",
         {forecastDay(weatherDay(11, 2), 40, 50, 2.0), forecastDay(weatherDay(11, 3), 40, 50, 0.2),
          forecastDay(weatherDay(11, 3), 40, 50), forecastDay(weatherDay(11, 4), 40, 50, 0.4),
          forecastDay(weatherDay(11, 5), 40, 50, 3.0)},
         std::nullopt,
         Units::imperial,
         "0.60\" rain expected in next 48 h"},
        {"rain in millimetres",
         R"({"kind":"weather","metric":"forecast_precip_in","op":">=","value":0.5})",
         {forecastDay(weatherDay(11, 3), 40, 50, 0.2), forecastDay(weatherDay(11, 4), 40, 50, 0.4),
          forecastDay(weatherDay(11, 5), 40, 50, 0.4)},
         std::nullopt,
         Units::metric,
         "15.2 mm rain expected in next 48 h"},
        {"rain within 24 h only",
         R"({"kind":"weather","metric":"forecast_precip_in","op":">=","value":0.5,"horizon_hours":24})",
         {forecastDay(weatherDay(11, 3), 40, 50, 0.2), forecastDay(weatherDay(11, 4), 40, 50, 0.4)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"no known amount is no rain figure: a dry-spell rule does not fire on it",
         R"({"kind":"weather","metric":"forecast_precip_in","op":"<","value":0.1})",
         {forecastDay(weatherDay(11, 3), 40, 50), forecastDay(weatherDay(11, 4), 40, 50)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"a known 0 is",
         R"({"kind":"weather","metric":"forecast_precip_in","op":"<","value":0.1})",
         {forecastDay(weatherDay(11, 3), 40, 50, 0.0), forecastDay(weatherDay(11, 4), 40, 50)},
         std::nullopt,
         Units::imperial,
         "0.00\" rain expected in next 48 h"},
        {"the mean of the highs of the window",
         R"({"kind":"weather","metric":"rolling_avg_high_f","op":">","value":90,"window_days":3})",
         {forecastDay(weatherDay(11, 3), 70, 92), forecastDay(weatherDay(11, 4), 70),
          forecastDay(weatherDay(11, 5), 70, 95), forecastDay(weatherDay(11, 6), 70, 20)},
         std::nullopt,
         Units::imperial,
         "3-day avg high 94°F"},
        {"no high in the window",
         R"({"kind":"weather","metric":"rolling_avg_high_f","op":">","value":0})",
         {forecastDay(weatherDay(11, 3), 70)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"the current reading",
         R"({"kind":"weather","metric":"observed_temp_f","op":">=","value":104})",
         {},
         CurrentWeather{.sampledAt = weatherDay(11, 3), .tempF = 105},
         Units::imperial,
         "Current 105°F"},
        {"no reading",
         R"({"kind":"weather","metric":"observed_temp_f","op":">=","value":104})",
         {},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"wind is never tested",
         R"({"kind":"weather","metric":"forecast_wind_mph","op":">=","value":0})",
         {forecastDay(weatherDay(11, 3), 70, 80)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"another kind",
         R"({"kind":"interval","metric":"forecast_low_f","op":"<=","value":99})",
         {forecastDay(weatherDay(11, 3), 30)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
        {"no operator",
         R"({"kind":"weather","metric":"forecast_low_f","value":99})",
         {forecastDay(weatherDay(11, 3), 30)},
         std::nullopt,
         Units::imperial,
         std::nullopt},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM rule_templates"));
        db().execute(QStringLiteral("UPDATE user_profile SET units = ?"), {enumName(c.units)});
        rule("t", c.trigger);
        const auto report = run(c.forecast, c.current);
        EXPECT_TRUE(report.failures.empty()) << c.what;
        const auto condition = conditionOf(report);
        if (c.condition)
            EXPECT_EQ(condition, QString::fromUtf8(*c.condition)) << c.what;
        else
            EXPECT_EQ(report.created, 0) << c.what;
    }
}

TEST(WeatherCompare, EveryOperator) {
    struct Case {
        const char* op;
        double a, b;
        bool holds;
    };
    for (const Case& c : std::vector<Case>{{"<", 1, 2, true},
                                           {"<", 2, 2, false},
                                           {"<=", 2, 2, true},
                                           {"<=", 3, 2, false},
                                           {">", 3, 2, true},
                                           {">", 2, 2, false},
                                           {">=", 2, 2, true},
                                           {">=", 1, 2, false},
                                           {"==", 2, 2, true},
                                           {"==", 2, 3, false},
                                           {"=", 2, 2, false},
                                           {"!=", 1, 2, false},
                                           {"<", std::nan(""), 2, false},
                                           {">=", 2, std::nan(""), false}})
        EXPECT_EQ(RuleEngineTestAccess::compare(QString::fromLatin1(c.op), c.a, c.b), c.holds)
            << c.op << " " << c.a;
}

TEST_F(WeatherRules, TheBodyTheTimeAndTheKeyOfADailyRule) {
    db().execute(QStringLiteral("UPDATE user_profile SET notification_default_time = '16:45'"));
    rule("frost", R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})");
    rule("bare", R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})", std::nullopt);
    rule("empty", R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})", QString());
    db().execute(
        QStringLiteral("UPDATE rule_templates SET default_time = '06:00'")); // not what the engine reads
    const auto report = run({forecastDay(weatherDay(11, 3), 30)});
    // Two daily rules matching on one day each get their reminder.
    ASSERT_EQ(report.created, 3);
    const auto rows = allReminders();
    EXPECT_EQ(rows[0].title, QStringLiteral("frost"));
    EXPECT_EQ(rows[0].body, QStringLiteral("Cover plants.\nForecast low 30°F on 2026-11-03"));
    EXPECT_EQ(rows[1].body, QStringLiteral("Forecast low 30°F on 2026-11-03"));
    EXPECT_EQ(rows[2].body, QStringLiteral("\nForecast low 30°F on 2026-11-03"));
    EXPECT_EQ(rows[0].notes, QStringLiteral("[weather-frost-2026-11-03]"));
    EXPECT_EQ(rows[0].scheduledFor, QDateTime(QDate(2026, 11, 3), QTime(16, 45)));
    EXPECT_EQ(rows[0].ruleTemplateId, QStringLiteral("frost"));
    EXPECT_EQ(rows[0].propertyId, QStringLiteral("home"));
    EXPECT_EQ(rows[0].status, ReminderStatus::pending);

    // The same day again: nothing new. The next day supersedes yesterday's and makes today's.
    EXPECT_EQ(run({forecastDay(weatherDay(11, 3), 30)}).created, 0);
    at(QDateTime(QDate(2026, 11, 4), QTime(10, 0)));
    EXPECT_EQ(run({forecastDay(weatherDay(11, 4), 30)}).created, 3);
    const auto open = openReminders();
    ASSERT_EQ(open.size(), 3u);
    for (const Reminder& r : open)
        EXPECT_TRUE(r.notes->endsWith(QStringLiteral("-2026-11-04]"))) << r.notes->toStdString();
}

TEST_F(WeatherRules, ASeasonalRuleFiresOncePerCalendarYear) {
    rule(
        "first-frost",
        R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32,"fire_once_per_season":"first-frost"})");
    at(QDateTime(QDate(2026, 10, 20), QTime(9, 0)));
    ASSERT_EQ(run({forecastDay(weatherDay(10, 20), 30)}).created, 1);
    EXPECT_EQ(allReminders()[0].notes, QStringLiteral("[season-first-frost-2026]"));
    db().execute(QStringLiteral("UPDATE reminders SET status = 'completed', completed_at = ?"),
                 {Clock::nowSeconds()});
    at(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    EXPECT_EQ(run({forecastDay(weatherDay(12, 31), 20)}).created, 0);
    // The label's key holds the calendar year: the first match of the new year fires again.
    at(QDateTime(QDate(2027, 1, 1), QTime(9, 0)));
    EXPECT_EQ(run({forecastDay(weatherDay(1, 1, 2027), 20)}).created, 1);
    EXPECT_EQ(allReminders().back().notes, QStringLiteral("[season-first-frost-2027]"));
    at(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    EXPECT_EQ(run({forecastDay(weatherDay(1, 2, 2027), 20)}).created, 0);
}

TEST_F(WeatherRules, AMalformedTemplateIsSkippedAndTheOthersRun) {
    rule("words", R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":"cold"})");
    rule("half-hours",
         R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32,"horizon_hours":1.5})");
    rule("broken", R"({"kind":"weather",)");
    rule("good", R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})");
    const auto report = run({forecastDay(weatherDay(11, 3), 30)});
    EXPECT_EQ(report.failures.size(), 3u);
    EXPECT_EQ(report.created, 1);
    EXPECT_EQ(allReminders()[0].title, QStringLiteral("good"));
}

TEST_F(WeatherRules, KeepersFiltersNeedTheFlagAndTheAnimals) {
    struct Case {
        const char* what;
        const char* filter;
        bool hasBees, hasChickens, hive, activeBird;
        bool runs;
    };
    const std::vector<Case> cases{
        {"bees kept and a hive", R"({"has_bees":true})", true, false, true, false, true},
        {"bees flag without a hive", R"({"has_bees":true})", true, false, false, false, false},
        {"a hive without the flag", R"({"has_bees":true})", false, false, true, false, false},
        {"false does not filter", R"({"has_bees":false})", false, false, false, false, true},
        {"a text does not filter", R"({"has_bees":"true"})", false, false, false, false, true},
        {"chickens in an archived flock", R"({"has_chickens":true})", false, true, false, true, true},
        {"only archived birds", R"({"has_chickens":true})", false, true, false, false, false},
        {"other members are ignored", R"({"zone":"x"})", false, false, false, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM rule_templates"));
        db().execute(QStringLiteral("DELETE FROM birds"));
        db().execute(QStringLiteral("DELETE FROM flocks"));
        db().execute(QStringLiteral("DELETE FROM hives"));
        db().execute(QStringLiteral("UPDATE user_profile SET has_bees = ?, has_chickens = ?"),
                     {qint64(c.hasBees), qint64(c.hasChickens)});
        if (c.hive)
            test::addHive(db(), QStringLiteral("h"), QStringLiteral("Hive"), QStringLiteral("home"));
        test::addFlock(db(), QStringLiteral("f"), QStringLiteral("Coop"), QStringLiteral("home"),
                       FlockStatus::archived);
        test::addBird(db(), QStringLiteral("b"), QStringLiteral("f"),
                      c.activeBird ? BirdStatus::active : BirdStatus::archived);
        test::addTemplate(
            db(), TemplateSpec{.id = QStringLiteral("t%1").arg(n),
                               .name = QStringLiteral("Frost"),
                               .kind = RuleKind::weatherCondition,
                               .trigger = QStringLiteral(
                                   R"({"kind":"weather","metric":"forecast_low_f","op":"<=","value":32})"),
                               .filter = QString::fromLatin1(c.filter)});
        EXPECT_EQ(run({forecastDay(weatherDay(11, 3), 30)}).created, c.runs ? 1 : 0) << c.what;
    }
}

TEST_F(WeatherRules, DisabledTemplatesAreNeverRead) {
    test::addTemplate(db(), TemplateSpec{.id = QStringLiteral("off"),
                                         .name = QStringLiteral("Off"),
                                         .kind = RuleKind::weatherCondition,
                                         .trigger = QStringLiteral("not json"),
                                         .enabled = false});
    test::addTemplate(db(), TemplateSpec{.id = QStringLiteral("life"),
                                         .name = QStringLiteral("Life"),
                                         .kind = RuleKind::lifecycle,
                                         .trigger = QStringLiteral("{}")});
    const auto report = run({forecastDay(weatherDay(11, 3), 30)});
    EXPECT_TRUE(report.failures.empty());
    EXPECT_EQ(report.created, 0);
}

} // namespace
} // namespace vd
