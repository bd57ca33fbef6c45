#include "data/tables/crops_table.h"
#include "data/tables/varieties_table.h"
#include "support/local_zone.h"
#include "support/planting_row.h"
#include "support/rule_engine_fixture.h"

namespace vd {
namespace {

const QDateTime kColdNow(QDate(2026, 11, 2), QTime(10, 0));

struct ColdPlant {
    const char* crop;
    const char* zoneMin; // on the crop's default variety; null: none
};

class ColdFrontReminders : public test::InEveryZone<test::RuleEngineFixture> {
protected:
    void SetUp() override {
        RuleEngineFixture::SetUp();
        at(kColdNow);
        // Inside the USDA box, so a stored zone counts.
        setUpGarden({.latitude = 40.0, .longitude = -75.0});
    }
    void place(std::optional<QString> zone, std::optional<double> extremeMinC) {
        db().execute(
            QStringLiteral(
                "UPDATE properties SET hardiness_zone = ?, extreme_min_temp_c = ?, latitude = 40.0, "
                "longitude = -75.0 WHERE id = 'home'"),
            {zone ? SqlValue(*zone) : SqlValue(), extremeMinC ? SqlValue(*extremeMinC) : SqlValue()});
    }
    // A crop with its default variety "<name>-d"; planted on it, or on `named` when given.
    void plant(const char* name, std::optional<QString> zoneMin, const char* named = nullptr,
               PlantingStatus status = PlantingStatus::active) {
        const QString crop = QString::fromUtf8(name);
        if (!db().crops().findById(crop)) {
            db().crops().insert(CropsCompanion{.id = crop, .name = crop, .successionEnabled = false});
            db().varieties().insert(VarietiesCompanion{.id = crop + QStringLiteral("-d"),
                                                       .cropId = crop,
                                                       .name = QStringLiteral("Unspecified"),
                                                       .isDefault = true,
                                                       .hardinessZoneMin = zoneMin});
        }
        QString variety = crop + QStringLiteral("-d");
        if (named) {
            variety = QString::fromUtf8(named);
            db().varieties().insert(VarietiesCompanion{.id = variety, .cropId = crop, .name = variety});
        }
        test::addPlantRow(db(), {.id = QStringLiteral("p%1").arg(++m_plantings),
                                 .varietyId = variety,
                                 .propertyId = QStringLiteral("home"),
                                 .status = status});
    }
    static std::vector<DailyForecast> lows(std::vector<std::optional<double>> lowsF) {
        std::vector<DailyForecast> out;
        for (std::size_t i = 0; i < lowsF.size(); ++i)
            out.push_back(
                {.date = QDateTime(kColdNow.date().addDays(int(i)), QTime(0, 0)), .lowF = lowsF[i]});
        return out;
    }
    std::vector<Reminder> coldFront() {
        std::vector<Reminder> out;
        for (Reminder& r : openReminders())
            if (r.notes && r.notes->startsWith(QLatin1String("[cold-front-bundle-")))
                out.push_back(std::move(r));
        return out;
    }
    int m_plantings = 0;
};

TEST_P(ColdFrontReminders, TheFirstColdDayOfFiveNamesTheTenderCrops) {
    place(QStringLiteral("6a"), std::nullopt);
    plant("Tomato", QStringLiteral("10a"));
    plant("Basil", QStringLiteral("10b"));
    plant("Kale", QStringLiteral("5a"));
    plant("Tomato", QStringLiteral("10a")); // a second planting names it once
    run(lows({50, 33, 40, 28, 45}));
    const std::vector<Reminder> made = coldFront();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].title, QStringLiteral("Cold front coming — protect your plants"));
    const QDate day2 = kColdNow.date().addDays(1);
    EXPECT_EQ(made[0].body,
              QStringLiteral("A low of 33°F is forecast for %1/%2. Mulch or bring indoors: Basil and "
                             "Tomato.")
                  .arg(day2.month())
                  .arg(day2.day()));
    EXPECT_EQ(
        made[0].notes,
        QStringLiteral("[cold-front-bundle-%1-%2-%3]").arg(day2.year()).arg(day2.month()).arg(day2.day()));
    EXPECT_EQ(made[0].targetId, std::nullopt);

    run(lows({50, 33, 40, 28, 45}));
    EXPECT_EQ(coldFront().size(), 1u);
}

TEST_P(ColdFrontReminders, WhichForecastsTrigger) {
    place(QStringLiteral("6a"), std::nullopt);
    plant("Tomato", QStringLiteral("10a"));
    const struct {
        const char* name;
        std::vector<std::optional<double>> lows;
        bool reminds;
    } cases[] = {
        {"exactly 35 °F", {35.0}, false},
        {"34.9 °F", {34.9}, true},
        {"a cold sixth day", {40, 40, 40, 40, 40, 20}, false},
        {"no low", {std::nullopt, 50}, false},
        {"no forecast", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM reminders"));
        run(lows(c.lows));
        EXPECT_EQ(coldFront().size(), c.reminds ? 1u : 0u);
    }
}

TEST_P(ColdFrontReminders, HardinessByExtremeMinimumOrZone) {
    const struct {
        const char* name;
        std::optional<QString> placeZone;
        std::optional<double> extremeMinC;
        QString cropZone;
        bool protect;
    } cases[] = {
        {"-20 °C against -17.8 °C (7b)", std::nullopt, -20.0, QStringLiteral("7b"), true},
        {"-20 °C against -20.6 °C (7a)", std::nullopt, -20.0, QStringLiteral("7a"), false},
        {"zone 6a against 7b", QStringLiteral("6a"), std::nullopt, QStringLiteral("7b"), true},
        {"zone 7b against 7a", QStringLiteral("7b"), std::nullopt, QStringLiteral("7a"), false},
        {"no zone and no minimum", std::nullopt, std::nullopt, QStringLiteral("11a"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM reminders"));
        db().execute(QStringLiteral("DELETE FROM plantings"));
        db().execute(QStringLiteral("DELETE FROM varieties"));
        db().execute(QStringLiteral("DELETE FROM crops"));
        place(c.placeZone, c.extremeMinC);
        plant("Fig", c.cropZone);
        run(lows({30}));
        EXPECT_EQ(coldFront().size(), c.protect ? 1u : 0u);
    }
}

// Only default varieties carry zones: a named variety takes its crop's.
TEST_P(ColdFrontReminders, ANamedVarietyTakesItsCropsZoneAndThreeCropsJoinWithCommas) {
    setUpGarden({.latitude = 40.0, .longitude = -75.0, .units = Units::metric});
    place(QStringLiteral("6a"), std::nullopt);
    plant("Fig", QStringLiteral("7a"), "Brown Turkey");
    plant("Tomato", QStringLiteral("10a"), "Cherokee Purple");
    plant("Basil", QStringLiteral("10b"), nullptr, PlantingStatus::planned);
    plant("Kale", QStringLiteral("5a"));
    plant("Mushroom", std::nullopt);
    run(lows({28}));
    const std::vector<Reminder> made = coldFront();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].body->startsWith(QStringLiteral("A low of -2°C is forecast")));
    EXPECT_TRUE(made[0].body->endsWith(QStringLiteral("Mulch or bring indoors: Basil, Fig and Tomato.")));
}

// Only the place's planted and planned plantings count, each by its own variety: not another
// place's, not a finished one, and not a tender variety of a crop that is grown as a hardy one.
TEST_P(ColdFrontReminders, OnlyThePlacesGrowingVarietiesAreWeighed) {
    place(QStringLiteral("6a"), std::nullopt);
    db().execute(QStringLiteral("INSERT INTO properties (id, user_profile_id, name) "
                                "SELECT 'away', user_profile_id, 'Away' FROM properties WHERE id = 'home'"));
    plant("Tomato", QStringLiteral("10a"));
    plant("Okra", QStringLiteral("10a"));
    test::addPlantRow(db(), {.id = QStringLiteral("away1"),
                             .varietyId = QStringLiteral("Okra-d"),
                             .propertyId = QStringLiteral("away")});
    db().execute(QStringLiteral("UPDATE plantings SET property_id = 'away' WHERE variety_id = 'Okra-d'"));
    plant("Pepper", QStringLiteral("10a"), nullptr, PlantingStatus::archived);
    // Leeks grown from a hardy variety of their own, beside a tender default nobody planted.
    plant("Leek", QStringLiteral("10a"), "Bandit");
    db().execute(QStringLiteral("UPDATE varieties SET hardiness_zone_min = '4a' WHERE id = 'Bandit'"));
    run(lows({28}));
    const std::vector<Reminder> made = coldFront();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0].body->endsWith(QStringLiteral("Mulch or bring indoors: Tomato.")))
        << made[0].body->toStdString();
}

TEST_P(ColdFrontReminders, ANewColdDaySupersedesTheOlderReminder) {
    place(QStringLiteral("6a"), std::nullopt);
    plant("Tomato", QStringLiteral("10a"));
    run(lows({40, 33}));
    ASSERT_EQ(coldFront().size(), 1u);
    at(kColdNow.addDays(2));
    std::vector<DailyForecast> later = lows({40, 40, 30});
    for (DailyForecast& f : later)
        f.date = f.date.addDays(2);
    run(later);
    const std::vector<Reminder> open = coldFront();
    ASSERT_EQ(open.size(), 1u);
    const QDate day = kColdNow.date().addDays(4);
    EXPECT_EQ(open[0].notes,
              QStringLiteral("[cold-front-bundle-%1-%2-%3]").arg(day.year()).arg(day.month()).arg(day.day()));
}

VD_IN_EVERY_ZONE(ColdFrontReminders);

} // namespace
} // namespace vd
