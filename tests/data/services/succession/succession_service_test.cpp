#include "data/services/succession/succession_service.h"

#include "data/repositories/active_property_repository.h"
#include "data/services/climate/frost_date_stamp.h"
#include "data/services/succession/succession_service_access.h"
#include "data/tables/forecasts_table.h"
#include "data/tables/frost_dates_table.h"
#include "data/tables/weather_samples_table.h"
#include "support/captured_crash_log.h"
#include "support/local_zone.h"
#include "support/rule_engine_fixture.h"

namespace vd {
namespace {

TEST(SuccessionTables, LookUpByExactOrLongestContainedKey) {
    struct Case {
        const char* name;
        std::optional<int> interval;
        int maturity;
        bool heatSensitive;
    };
    const std::vector<Case> cases{
        {"Romaine Lettuce", 14, 50, true},
        {"  LETTUCE ", 14, 50, true},
        {"Pole Bean Mix", 21, 65, false},
        {"Bean", 14, 55, false},
        {"Tomato", std::nullopt, 60, false},
        {"Sweet Corn", 14, 75, false},
        {"Radish", 10, 28, true},
        {"Summer Squash / Zucchini", 21, 50, false},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(successionIntervalFor(name), c.interval) << c.name;
        EXPECT_EQ(successionMaturityDaysFor(name), c.maturity) << c.name;
        EXPECT_EQ(isHeatSensitiveSuccessionCrop(name), c.heatSensitive) << c.name;
    }
}

TEST(SuccessionTables, FrostAllowanceAndAdvice) {
    EXPECT_EQ(SuccessionServiceTestAccess::frostAllowanceFor(QStringLiteral("basil"), std::nullopt), -14);
    EXPECT_EQ(SuccessionServiceTestAccess::frostAllowanceFor(QStringLiteral("kale"), SeasonRole::warmSeason),
              28);
    EXPECT_EQ(SuccessionServiceTestAccess::frostAllowanceFor(QStringLiteral("Thai basil"), std::nullopt),
              -14);
    EXPECT_EQ(
        SuccessionServiceTestAccess::frostAllowanceFor(QStringLiteral("lettuce"), SeasonRole::coolSeason), 7);
    EXPECT_EQ(SuccessionServiceTestAccess::frostAllowanceFor(QStringLiteral("okra"), SeasonRole::warmSeason),
              -14);
    EXPECT_EQ(SuccessionServiceTestAccess::frostAllowanceFor(QStringLiteral("okra"), std::nullopt), 7);
    EXPECT_EQ(successionAdviceFor(QStringLiteral("Sweet Corn")), SuccessionAdvice::corn);
    EXPECT_EQ(successionAdviceFor(QStringLiteral("zucchini")), SuccessionAdvice::squash);
    EXPECT_EQ(successionAdviceFor(QStringLiteral("Spinach")), SuccessionAdvice::heatSensitive);
    EXPECT_EQ(successionAdviceFor(QStringLiteral("Tomato")), std::nullopt);
    EXPECT_TRUE(
        successionGuidanceFor(QStringLiteral(" Basil"))->startsWith(QStringLiteral("Pinch flower buds")));
}

// Successions on a real database with a fixed clock; crops are named after the table's keys.
class Successions : public test::RuleEngineFixture {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        at(kNow);
    }
    void crop(const QString& name, bool enabled = true, std::optional<int> maturity = std::nullopt,
              std::optional<SeasonRole> role = std::nullopt) {
        const QString id = name.toLower().replace(u' ', u'-');
        db().crops().insert(
            CropsCompanion{.id = id, .name = name, .successionEnabled = enabled, .seasonRole = role});
        db().varieties().insert(
            VarietiesCompanion{.id = id + QStringLiteral("-v"),
                               .cropId = id,
                               .name = QStringLiteral("Unspecified"),
                               .daysToMaturity = maturity ? std::optional<qint64>(*maturity) : std::nullopt});
    }
    void planting(const QString& id, const QString& cropName, int startedDaysAgo,
                  std::optional<QString> property = QStringLiteral("home"),
                  PlantingStatus status = PlantingStatus::active) {
        test::addGardenPlanting(db(),
                                {.id = id,
                                 .varietyId = cropName.toLower().replace(u' ', u'-') + QStringLiteral("-v"),
                                 .propertyId = property,
                                 .startedDate = QDateTime(kNow.date().addDays(-startedDaysAgo), QTime(12, 0)),
                                 .status = status});
    }
    void frostDates(QDate spring, QDate fall) {
        db().frostDates().insert(FrostDatesCompanion{.id = QStringLiteral("f"),
                                                     .propertyId = QStringLiteral("home"),
                                                     .latitude = 0,
                                                     .longitude = 0,
                                                     .lastSpringFrostAvg = FrostDateStamp::toStored(spring),
                                                     .firstFallFrostAvg = FrostDateStamp::toStored(fall),
                                                     .growingSeasonDays = spring.daysTo(fall),
                                                     .source = QStringLiteral("test"),
                                                     .calculatedAt = kNow});
    }
    void stationHigh(int daysAgo, double highF, WeatherSource source = WeatherSource::ambientWeather) {
        static int n = 0;
        db().weatherSamples().insert(
            WeatherSamplesCompanion{.id = QStringLiteral("s%1").arg(++n),
                                    .propertyId = QStringLiteral("home"),
                                    .sampledAt = QDateTime(kNow.date().addDays(-daysAgo), QTime(15, 0)),
                                    .tempF = highF,
                                    .source = source});
    }
    void forecastHigh(int daysAhead, double highF) {
        static int n = 0;
        db().forecasts().insert(
            ForecastsCompanion{.id = QStringLiteral("fc%1").arg(++n),
                               .propertyId = QStringLiteral("home"),
                               .retrievedAt = kNow,
                               .validForDate = QDateTime(kNow.date().addDays(daysAhead), QTime(0, 0)),
                               .highF = highF,
                               .source = ForecastSource::nws});
    }
    QStringList dueCrops(int within = 14) {
        QStringList out;
        for (const auto& d : SuccessionService(db()).suggestions(within))
            out << QStringLiteral("%1:%2").arg(d.crop.name).arg(d.daysUntilDue);
        return out;
    }

    static inline const QDateTime kNow{QDate(2026, 6, 15), QTime(10, 0)};
};

TEST_F(Successions, TheLatestPlantingOfEachEnabledCropDecides) {
    crop(QStringLiteral("Lettuce"));
    crop(QStringLiteral("Radish"));
    crop(QStringLiteral("Tomato"));
    crop(QStringLiteral("Bean"), false);
    planting(QStringLiteral("l-old"), QStringLiteral("Lettuce"), 30);
    planting(QStringLiteral("l-new"), QStringLiteral("Lettuce"), 10);
    planting(QStringLiteral("r"), QStringLiteral("Radish"), 20);
    planting(QStringLiteral("t"), QStringLiteral("Tomato"), 20);
    planting(QStringLiteral("b"), QStringLiteral("Bean"), 20);
    planting(QStringLiteral("gone"), QStringLiteral("Radish"), 1, QStringLiteral("home"),
             PlantingStatus::archived);
    planting(QStringLiteral("old"), QStringLiteral("Tomato"), 400);
    EXPECT_EQ(dueCrops(), (QStringList{QStringLiteral("Radish:-10"), QStringLiteral("Lettuce:4")}));
    EXPECT_EQ(dueCrops(3), (QStringList{QStringLiteral("Radish:-10")}));
}

// Each crop's round: its latest start (the first saved of two on the same day), the crops in the
// order their first planting was saved, among many older plantings and one a year old.
TEST_F(Successions, EachCropsLatestRoundIsFoundAmongManyPlantings) {
    crop(QStringLiteral("Radish"));
    crop(QStringLiteral("Lettuce"));
    planting(QStringLiteral("l-first"), QStringLiteral("Lettuce"), 300);
    planting(QStringLiteral("r-year"), QStringLiteral("Radish"), 366);
    for (int i = 0; i < 30; ++i)
        planting(QStringLiteral("l%1").arg(i), QStringLiteral("Lettuce"), 40 + i);
    planting(QStringLiteral("r-only"), QStringLiteral("Radish"), 90);
    planting(QStringLiteral("l-latest"), QStringLiteral("Lettuce"), 12);
    planting(QStringLiteral("l-same-day"), QStringLiteral("Lettuce"), 12);
    planting(QStringLiteral("l-archived"), QStringLiteral("Lettuce"), 2, QStringLiteral("home"),
             PlantingStatus::archived);
    QStringList rounds;
    for (const auto& round : SuccessionService(db()).latestRounds())
        rounds << round.cropId + u':' + round.planting.id;
    EXPECT_EQ(rounds, (QStringList{QStringLiteral("lettuce:l-latest"), QStringLiteral("radish:r-only")}));
}

TEST_F(Successions, OnlyTheActivePlacesPlantingsCount) {
    test::addProperty(db(), QStringLiteral("farm"));
    ActivePropertyRepository(db()).store(QStringLiteral("home"));
    crop(QStringLiteral("Lettuce"));
    planting(QStringLiteral("home"), QStringLiteral("Lettuce"), 20);
    planting(QStringLiteral("farm"), QStringLiteral("Lettuce"), 2, QStringLiteral("farm"));
    const auto due = SuccessionService(db()).suggestions(14);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].planting.id, QStringLiteral("home"));
}

TEST_F(Successions, SustainedHeatPausesHeatSensitiveCrops) {
    crop(QStringLiteral("Spinach"));
    crop(QStringLiteral("Carrot"));
    crop(QStringLiteral("Bean"));
    for (const char* c : {"Spinach", "Carrot", "Bean"})
        planting(QString::fromLatin1(c), QString::fromLatin1(c), 14);
    struct Case {
        const char* what;
        std::vector<int> hotStationDaysAgo;
        std::vector<int> hotForecastDaysAhead;
        bool paused;
    };
    const std::vector<Case> cases{
        {"three hot station days", {1, 2, 3}, {}, true},
        {"two station days and two forecast days", {1, 2}, {0, 1}, false},
        {"three hot forecast days", {}, {0, 3, 6}, true},
        {"a hot day a week ahead does not count", {}, {0, 3, 7}, false},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM weather_samples"));
        db().execute(QStringLiteral("DELETE FROM forecasts"));
        for (int d : c.hotStationDaysAgo)
            stationHigh(d, 85);
        stationHigh(4, 99, WeatherSource::openMeteo); // not the station's
        stationHigh(5, 84);
        for (int d : c.hotForecastDaysAhead)
            forecastHigh(d, 90);
        EXPECT_EQ(SuccessionRuleHelpers::sustainedHeatNow(db(), QDateTime(kNow.date(), QTime(0, 0))),
                  c.paused)
            << c.what;
        EXPECT_EQ(dueCrops().contains(QStringLiteral("Spinach:0")), !c.paused) << c.what;
        EXPECT_EQ(dueCrops().contains(QStringLiteral("Carrot:7")), !c.paused) << c.what;
        EXPECT_TRUE(dueCrops().contains(QStringLiteral("Bean:0"))) << c.what;
    }
}

TEST_F(Successions, TheFrostGateCountsTheSeasonOfEitherHemisphere) {
    crop(QStringLiteral("Lettuce"), true, std::nullopt, SeasonRole::coolSeason);
    planting(QStringLiteral("l"), QStringLiteral("Lettuce"), 10);
    struct Case {
        const char* what;
        QDate today;
        QDate spring, fall;
        std::optional<int> daysToFrost;
        bool suggested;
    };
    const std::vector<Case> cases{
        // North: lettuce (allowance 7, maturity 50) needs 57 days.
        {"57 days to the fall frost", QDate(2026, 8, 19), QDate(2026, 4, 15), QDate(2026, 10, 15), 57, true},
        {"56 days to the fall frost", QDate(2026, 8, 20), QDate(2026, 4, 15), QDate(2026, 10, 15), 56, false},
        {"after the fall frost: shut to the year's end", QDate(2026, 11, 10), QDate(2026, 4, 15),
         QDate(2026, 10, 15), -26, false},
        // From 1 January the count runs to this year's fall frost, so early sowings are suggested.
        {"before the spring frost", QDate(2026, 2, 1), QDate(2026, 4, 15), QDate(2026, 10, 15), 256, true},
        {"after the spring frost", QDate(2026, 4, 20), QDate(2026, 4, 15), QDate(2026, 10, 15), 178, true},
        // South: spring frost in September, fall frost in May of the next year.
        {"southern summer", QDate(2027, 1, 10), QDate(2026, 9, 20), QDate(2027, 5, 1), 111, true},
        {"southern spring", QDate(2026, 10, 1), QDate(2026, 9, 20), QDate(2027, 5, 1), 212, true},
        {"southern winter", QDate(2026, 7, 1), QDate(2026, 9, 20), QDate(2027, 5, 1), -61, false},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM frost_dates"));
        frostDates(c.spring, c.fall);
        at(QDateTime(c.today, QTime(10, 0)));
        db().execute(QStringLiteral("UPDATE plantings SET started_date = ?"),
                     {QDateTime(c.today.addDays(-10), QTime(12, 0)).toSecsSinceEpoch()});
        EXPECT_EQ(SuccessionServiceTestAccess::daysUntilFirstFallFrost(db(), c.today), c.daysToFrost)
            << c.what;
        EXPECT_EQ(SuccessionService(db()).suggestions(14).size(), c.suggested ? 1u : 0u) << c.what;
    }
    db().execute(QStringLiteral("DELETE FROM frost_dates"));
    EXPECT_EQ(SuccessionServiceTestAccess::daysUntilFirstFallFrost(db(), QDate(2026, 11, 10)), std::nullopt);
    EXPECT_EQ(SuccessionService(db()).suggestions(14).size(), 1u); // no frost dates: no gate
}

// A hardy crop sown in February is counted to this year's fall frost: it is suggested before the
// spring frost (no overdue surprise after it) and stops only once the fall frost has passed.
TEST_F(Successions, TheFrostGateCountsToThisYearsFallFrost) {
    const test::LocalZone zone("America/New_York");
    crop(QStringLiteral("Spinach"));
    planting(QStringLiteral("s"), QStringLiteral("Spinach"), 9);
    frostDates(QDate(2026, 4, 15), QDate(2026, 10, 15));
    struct Case {
        const char* what;
        QDate today;
        const char* body; // none: no suggestion
    };
    const std::vector<Case> cases{
        {"before the spring frost", QDate(2026, 3, 1),
         "Your next round of Spinach is recommended in 5 days, based on the typical 14-day interval."},
        {"on the spring frost", QDate(2026, 4, 15),
         "Your next round of Spinach is recommended in 5 days, based on the typical 14-day interval."},
        {"after the spring frost", QDate(2026, 4, 20),
         "Your next round of Spinach is recommended in 5 days, based on the typical 14-day interval."},
        // Spinach (allowance 28, maturity 42) needs 28 days left.
        {"28 days before the fall frost", QDate(2026, 9, 17),
         "Your next round of Spinach is recommended in 5 days, based on the typical 14-day interval."},
        {"27 days before the fall frost", QDate(2026, 9, 18), nullptr},
        {"after the fall frost", QDate(2026, 10, 20), nullptr},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM reminders"));
        at(QDateTime(c.today, QTime(10, 0)));
        db().execute(QStringLiteral("UPDATE plantings SET started_date = ?"),
                     {QDateTime(c.today.addDays(-9), QTime(12, 0)).toSecsSinceEpoch()});
        run();
        const auto rows = test::remindersKeyed(db(), QStringLiteral("succession-spinach-s"));
        ASSERT_EQ(rows.size(), c.body ? 1u : 0u) << c.what;
        if (c.body) {
            EXPECT_EQ(rows[0].body, QString::fromUtf8(c.body)) << c.what;
        }
    }
}

// Each new round of lettuce retires the reminder about the round before it; the one left open is
// shown on its due day and says so then.
TEST_F(Successions, ANewRoundSupersedesTheOlderRemindersAndIsShownWhenDue) {
    crop(QStringLiteral("Lettuce"));
    const QDate first(2026, 5, 1);
    const auto openSuccessions = [&] {
        std::vector<Reminder> out;
        for (Reminder& r : openReminders())
            if (r.notes && r.notes->startsWith(QLatin1String("[succession-")))
                out.push_back(std::move(r));
        return out;
    };
    for (int round = 0; round < 6; ++round) {
        const QDate sown = first.addDays(14 * round);
        at(QDateTime(sown, QTime(10, 0)));
        test::addGardenPlanting(db(), {.id = QStringLiteral("round%1").arg(round),
                                       .varietyId = QStringLiteral("lettuce-v"),
                                       .propertyId = QStringLiteral("home"),
                                       .startedDate = QDateTime(sown, QTime(9, 0))});
        run();
        const auto open = openSuccessions();
        ASSERT_EQ(open.size(), 1u) << "round " << round;
        EXPECT_EQ(open[0].targetId, QStringLiteral("round%1").arg(round));
        EXPECT_EQ(open[0].scheduledFor, QDateTime(sown.addDays(14), QTime(8, 0))) << "round " << round;
        EXPECT_EQ(open[0].status, ReminderStatus::pending);
    }
    EXPECT_EQ(test::remindersKeyed(db(), QStringLiteral("succession-lettuce-round0"))[0].status,
              ReminderStatus::dismissed);
    at(QDateTime(first.addDays(14 * 6), QTime(7, 0)));
    run();
    const auto open = openSuccessions();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].body,
              QStringLiteral("You sowed Lettuce 14 days ago — time to start the next round so your "
                             "harvest doesn't gap out."));
}

// A planting the table layer cannot read (an unknown start method) is left out and logged by its
// id; the other plantings still get their successions.
TEST_F(Successions, AnUnreadablePlantingIsSkippedAndLoggedWithoutItsText) {
    const test::CapturedCrashLog log;
    crop(QStringLiteral("Lettuce"));
    crop(QStringLiteral("Radish"));
    planting(QStringLiteral("l"), QStringLiteral("Lettuce"), 10);
    planting(QStringLiteral("bad"), QStringLiteral("Radish"), 5);
    planting(QStringLiteral("r"), QStringLiteral("Radish"), 20);
    db().execute(QStringLiteral("UPDATE plantings SET started_method = 'grafted by Anna', "
                                "location_text = 'behind the neighbours shed' WHERE id = 'bad'"));
    EXPECT_EQ(dueCrops(), (QStringList{QStringLiteral("Radish:-10"), QStringLiteral("Lettuce:4")}));
    EXPECT_EQ(run().created, 2);
    const QString text = log.text();
    EXPECT_TRUE(text.contains(QStringLiteral("planting bad, column started_method"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Anna")));
    EXPECT_FALSE(text.contains(QStringLiteral("shed")));
}

TEST_F(Successions, RemindersSayHowFarOffTheNextRoundIs) {
    crop(QStringLiteral("Lettuce"));
    crop(QStringLiteral("Spinach"));
    crop(QStringLiteral("Arugula"));
    planting(QStringLiteral("l"), QStringLiteral("Lettuce"), 10);
    planting(QStringLiteral("s"), QStringLiteral("Spinach"), 15);
    planting(QStringLiteral("a"), QStringLiteral("Arugula"), 14);
    EXPECT_EQ(run().created, 3);
    const auto reminderOf = [&](const char* cropId, const char* plantingId) {
        return test::remindersKeyed(
            db(),
            QStringLiteral("succession-%1-%2").arg(QLatin1String(cropId), QLatin1String(plantingId)))[0];
    };
    EXPECT_EQ(reminderOf("lettuce", "l").body,
              QStringLiteral("Your next round of Lettuce is recommended in 4 days, "
                             "based on the typical 14-day interval."));
    EXPECT_EQ(reminderOf("spinach", "s").body,
              QStringLiteral("It's been 1 day past the typical 14-day interval since "
                             "your last Spinach sowing. A fresh round now keeps your "
                             "harvest continuous."));
    const Reminder arugula = reminderOf("arugula", "a");
    EXPECT_EQ(arugula.body,
              QStringLiteral("You sowed Arugula 14 days ago — time to start the next round so your "
                             "harvest doesn't gap out."));
    EXPECT_EQ(arugula.title, QStringLiteral("Sow next round of Arugula"));
    EXPECT_EQ(arugula.targetType, EntityType::planting);
    EXPECT_EQ(arugula.targetId, QStringLiteral("a"));
    EXPECT_EQ(run().created, 0);
}

TEST_F(Successions, AnIgnoredSuccessionIsMutedForTheYear) {
    crop(QStringLiteral("Lettuce"));
    planting(QStringLiteral("l"), QStringLiteral("Lettuce"), 15);
    ASSERT_EQ(run().created, 1);
    // Still open when it is overdue by twice the interval.
    at(kNow.addDays(27));
    EXPECT_EQ(run().created, 0);
    const auto rows = test::remindersKeyed(db(), QStringLiteral("succession-lettuce-l"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].status, ReminderStatus::dismissed);
    const auto mute = db().reminderSuppressions().selectOne(QStringLiteral("\"dedupe_key\" = ?"),
                                                            {QStringLiteral("succession-lettuce-l")});
    ASSERT_TRUE(mute);
    EXPECT_EQ(mute->reason, QStringLiteral("Auto-muted: ignored 28 days past the 14-day interval"));
    at(kNow.addDays(33));
    EXPECT_EQ(run().created, 0);
}

} // namespace
} // namespace vd
