#include "data/services/reports/crop_intelligence_service.h"

#include "data/services/reports/report_fixture.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/planting_year_ratings_table.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class CropIntelligenceServiceTest : public ReportFixture {
protected:
    CropIntelligenceServiceTest() {
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"), 1'700'000'000);
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'700'000'100);
        addCropWithVariety(QStringLiteral("tomato"), QStringLiteral("Tomato"), QStringLiteral("brandywine"),
                           QStringLiteral("Brandywine"));
        Clock::setFixed(at(2025, 12, 31, 18));
    }

    CropIntelligenceData build(int year, std::optional<QString> place = std::nullopt) {
        return CropIntelligenceService(db()).build(year, place);
    }

    static QStringList ids(const std::vector<PlantingWithContext>& rows) {
        QStringList out;
        for (const auto& row : rows)
            out << row.planting.id;
        return out;
    }
};

TEST_F(CropIntelligenceServiceTest, TheYearRunsFromLocalNewYearToNewYearInclusive) {
    struct Case {
        const char* id;
        QDateTime started;
        PlantingStatus status;
        std::optional<QDateTime> archivedAt;
        bool included;
    };
    const std::vector<Case> cases{
        {"lastNoon", at(2025, 12, 31, 12), PlantingStatus::active, std::nullopt, true},
        {"lastSecond", propertyDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), PlantingStatus::planned,
         std::nullopt, true},
        {"nextYear", at(2026, 1, 1, 0), PlantingStatus::active, std::nullopt, false},
        {"archivedBefore", at(2024, 3, 1), PlantingStatus::archived, at(2024, 12, 31, 23), false},
        {"archivedOnNewYear", at(2024, 3, 1), PlantingStatus::archived, at(2025, 1, 1, 0, 30), true},
        {"archivedUndated", at(2019, 3, 1), PlantingStatus::archived, std::nullopt, true},
    };
    for (const Case& c : cases)
        addPlanting(QString::fromLatin1(c.id), QStringLiteral("brandywine"), c.started,
                    QStringLiteral("home"), c.status, c.archivedAt);
    const QStringList got = ids(build(2025).plantings);
    for (const Case& c : cases)
        EXPECT_EQ(got.contains(QString::fromLatin1(c.id)), c.included) << c.id;
    // Oldest start first.
    EXPECT_EQ(got.first(), QStringLiteral("archivedUndated"));
}

TEST_F(CropIntelligenceServiceTest, AChosenPlaceKeepsItsOwnAndLegacyRowsOfEveryKind) {
    addPlanting(QStringLiteral("mine"), QStringLiteral("brandywine"), at(2025, 4, 1));
    addPlanting(QStringLiteral("legacy"), QStringLiteral("brandywine"), at(2025, 4, 2), std::nullopt);
    addPlanting(QStringLiteral("theirs"), QStringLiteral("brandywine"), at(2025, 4, 3),
                QStringLiteral("cabin"));
    addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed"));
    addPlot(db(), QStringLiteral("far"), QStringLiteral("cabin"), QStringLiteral("Far bed"));
    for (const auto& [id, place] : {std::pair{"soilHome", "home"}, std::pair{"soilCabin", "cabin"}})
        db().soilTests().insert(SoilTestsCompanion{.id = QString::fromLatin1(id),
                                                   .propertyId = QString::fromLatin1(place),
                                                   .sampleLabel = QString::fromLatin1(id),
                                                   .completedAt = at(2025, 5, 1)});
    addSample(QStringLiteral("wHome"), at(2025, 6, 1), 70.0);
    addSample(QStringLiteral("wLegacy"), at(2025, 6, 2), 71.0, std::nullopt, std::nullopt);
    addSample(QStringLiteral("wCabin"), at(2025, 6, 3), 20.0, std::nullopt, QStringLiteral("cabin"));
    const auto frostRow = [&](const char* id, std::optional<QString> place, int springDay) {
        db().frostDates().insert(FrostDatesCompanion{.id = QString::fromLatin1(id),
                                                     .propertyId = place,
                                                     .latitude = 0,
                                                     .longitude = 0,
                                                     .lastSpringFrostAvg = at(2025, 4, springDay),
                                                     .firstFallFrostAvg = at(2025, 10, 1),
                                                     .growingSeasonDays = 150,
                                                     .source = QStringLiteral("test")});
    };
    frostRow("frostHome", QStringLiteral("home"), 10);
    frostRow("frostCabin", QStringLiteral("cabin"), 20);
    // The cabin is the active place (the newest); the report is asked for home.
    const CropIntelligenceData home = build(2025, QStringLiteral("home"));
    EXPECT_EQ(ids(home.plantings), (QStringList{QStringLiteral("mine"), QStringLiteral("legacy")}));
    ASSERT_EQ(home.plots.size(), 1u);
    EXPECT_EQ(home.plots.front().id, QStringLiteral("bed"));
    ASSERT_EQ(home.soilTests.size(), 1u);
    EXPECT_EQ(home.soilTests.front().id, QStringLiteral("soilHome"));
    EXPECT_EQ(home.weatherByMonth[5].sampleCount, 2);
    EXPECT_EQ(home.weatherByMonth[5].minTempF, 70.0);
    ASSERT_TRUE(home.frostDates);
    EXPECT_EQ(home.frostDates->id, QStringLiteral("frostHome"));

    // Every place: all of it, and the active place's frost dates.
    const CropIntelligenceData all = build(2025);
    EXPECT_EQ(all.plantings.size(), 3u);
    EXPECT_EQ(all.plots.size(), 2u);
    EXPECT_EQ(all.soilTests.size(), 2u);
    EXPECT_EQ(all.weatherByMonth[5].sampleCount, 3);
    EXPECT_EQ(all.frostDates->id, QStringLiteral("frostCabin"));

    // A place without its own frost row falls back to the legacy one.
    db().frostDates().deleteWhere(QStringLiteral("\"id\" = 'frostHome'"));
    frostRow("frostLegacy", std::nullopt, 15);
    EXPECT_EQ(build(2025, QStringLiteral("home")).frostDates->id, QStringLiteral("frostLegacy"));
}

TEST_F(CropIntelligenceServiceTest, DaysAndMonthsOfTheWeatherAreThePropertysCalendar) {
    // Two readings one day: the larger rain counts, and the day both froze and baked.
    addSample(QStringLiteral("a"), at(2025, 3, 10, 6), 31.0, 0.2);
    addSample(QStringLiteral("b"), at(2025, 3, 10, 15), 96.0, 0.5);
    addSample(QStringLiteral("c"), at(2025, 3, 11, 15), 50.0, 0.0);
    addSample(QStringLiteral("d"), at(2025, 3, 12, 15), std::nullopt, 0.3);
    // 23:30 on 31 January in Los Angeles is February in UTC and in Berlin.
    addSample(QStringLiteral("e"), at(2025, 1, 31, 23, 30), 40.0, 0.1);
    // Half past midnight on 1 April, in summer time since 9 March: April, not March.
    addSample(QStringLiteral("g"), at(2025, 4, 1, 0, 30), 20.0, 0.0);
    // A month whose readings carry no temperature.
    addSample(QStringLiteral("f"), at(2025, 7, 4), std::nullopt, std::nullopt);
    const auto weather = build(2025).weatherByMonth;
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(weather[std::size_t(m)].month, m + 1);
    const MonthlyWeather& march = weather[2];
    EXPECT_DOUBLE_EQ(march.rainIn, 0.8);
    EXPECT_EQ(march.frostDays, 1);
    EXPECT_EQ(march.hotDays, 1);
    EXPECT_EQ(march.minTempF, 31.0);
    EXPECT_EQ(march.maxTempF, 96.0);
    EXPECT_EQ(march.sampleCount, 4);
    EXPECT_EQ(weather[0].sampleCount, 1);
    EXPECT_EQ(weather[3].sampleCount, 1);
    EXPECT_EQ(weather[3].frostDays, 1);
    EXPECT_EQ(weather[1].sampleCount, 0);
    EXPECT_DOUBLE_EQ(weather[0].rainIn, 0.1);
    EXPECT_FALSE(weather[6].minTempF);
    EXPECT_FALSE(weather[6].maxTempF);
    EXPECT_EQ(weather[6].sampleCount, 1);
    EXPECT_FALSE(weather[1].minTempF);
}

TEST_F(CropIntelligenceServiceTest, RowsCarryTheirDiseasesJournalRatingAndFertiliser) {
    addCropWithVariety(QStringLiteral("bean"), QStringLiteral("Bean"), QStringLiteral("bean-unspec"),
                       QStringLiteral("Unspecified"));
    addPlanting(QStringLiteral("t"), QStringLiteral("brandywine"), at(2025, 4, 1));
    addPlanting(QStringLiteral("b"), QStringLiteral("bean-unspec"), at(2025, 4, 2));
    db().plantings().update(PlantingsCompanion{.performanceRating = PerformanceRating::thrived},
                            QStringLiteral("\"id\" = 't'"));
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r1"),
                                                                   .plantingId = QStringLiteral("t"),
                                                                   .year = 2025,
                                                                   .rating = PerformanceRating::poor});
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r0"),
                                                                   .plantingId = QStringLiteral("b"),
                                                                   .year = 2024,
                                                                   .rating = PerformanceRating::good});
    db().plantDiseases().insert(PlantDiseasesCompanion{.id = QStringLiteral("d1"),
                                                       .plantingId = QStringLiteral("t"),
                                                       .customName = QStringLiteral("Blight"),
                                                       .firstObservedAt = at(2025, 6, 1)});
    for (const auto& [id, day] : {std::pair{"late", 20}, std::pair{"early", 5}})
        db().journalEntries().insert(JournalEntriesCompanion{.id = QString::fromLatin1(id),
                                                             .entryDate = at(2025, 5, day),
                                                             .body = QStringLiteral("note"),
                                                             .linkedEntityType = QStringLiteral("planting"),
                                                             .linkedEntityId = QStringLiteral("t")});
    const auto feed = [&](const char* id, EntityType type, const char* target, QDateTime when,
                          std::optional<double> lbN) {
        db().fertilizerApplications().insert(
            FertilizerApplicationsCompanion{.id = QString::fromLatin1(id),
                                            .targetType = type,
                                            .targetId = QString::fromLatin1(target),
                                            .appliedAt = when,
                                            .lbN = lbN});
    };
    feed("f1", EntityType::planting, "t", at(2025, 5, 1), 0.25);
    feed("f2", EntityType::planting, "b", at(2025, 5, 31, 23, 30), std::nullopt);
    feed("f3", EntityType::zone, "t", at(2025, 5, 2), 9.0);
    feed("f4", EntityType::planting, "t", at(2024, 5, 2), 9.0);

    const CropIntelligenceData data = build(2025);
    ASSERT_EQ(data.plantings.size(), 2u);
    const PlantingWithContext& tomato = data.plantings[0];
    EXPECT_EQ(tomato.displayName(), QStringLiteral("Brandywine · Tomato"));
    EXPECT_EQ(tomato.perfScore(), 2); // the year's "poor" over the planting's own "thrived"
    ASSERT_EQ(tomato.diseases.size(), 1u);
    ASSERT_EQ(tomato.journal.size(), 2u);
    EXPECT_EQ(tomato.journal[0].id, QStringLiteral("early"));
    const PlantingWithContext& bean = data.plantings[1];
    EXPECT_EQ(bean.displayName(), QStringLiteral("Bean"));
    EXPECT_FALSE(bean.perfScore()); // last year's rating does not count
    EXPECT_TRUE(bean.diseases.empty());
    EXPECT_TRUE(bean.journal.empty());
    EXPECT_DOUBLE_EQ(data.fertilizerByMonth[4].lbN, 0.25);
    EXPECT_EQ(data.fertilizerByMonth[4].applications, 2);
    EXPECT_TRUE(data.hasFertData());
    EXPECT_FALSE(data.hasWeather());
}

TEST_F(CropIntelligenceServiceTest, APlantingWhoseVarietyIsGoneIsLeftOut) {
    addPlanting(QStringLiteral("kept"), QStringLiteral("brandywine"), at(2025, 4, 1));
    addPlantVariety(db(), QStringLiteral("gone"), QStringLiteral("tomato"), QStringLiteral("Gone"));
    addPlanting(QStringLiteral("orphan"), QStringLiteral("gone"), at(2025, 4, 2));
    db().plantDiseases().insert(PlantDiseasesCompanion{.id = QStringLiteral("d"),
                                                       .plantingId = QStringLiteral("orphan"),
                                                       .customName = QStringLiteral("Rot"),
                                                       .firstObservedAt = at(2025, 6, 1)});
    // A peer's deletion can leave plantings pointing at a variety that no longer exists.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("DELETE FROM varieties WHERE id = 'gone'"));
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    const CropIntelligenceData data = build(2025);
    EXPECT_EQ(ids(data.plantings), QStringList{QStringLiteral("kept")});
}

TEST_F(CropIntelligenceServiceTest, PerformersAndTheAverageScore) {
    const auto rated = [](std::vector<std::optional<PerformanceRating>> ratings) {
        CropIntelligenceData data;
        int n = 0;
        for (const auto& r : ratings) {
            PlantingWithContext row;
            row.planting.id = QStringLiteral("p%1").arg(n++);
            row.planting.status = n % 2 ? PlantingStatus::archived : PlantingStatus::active;
            row.yearRating = r;
            data.plantings.push_back(row);
        }
        return data;
    };
    struct Case {
        std::vector<std::optional<PerformanceRating>> ratings;
        std::optional<double> average;
        std::size_t performers;
    };
    using R = PerformanceRating;
    const std::vector<Case> cases{
        {{R::poor, R::ok, R::thrived}, 10.0 / 3, 3},
        {{std::nullopt, std::nullopt}, std::nullopt, 0},
        {{R::struggled, R::poor, R::ok, R::good, R::thrived, R::good, std::nullopt}, 19.0 / 6, 5},
    };
    for (const Case& c : cases) {
        const CropIntelligenceData data = rated(c.ratings);
        ASSERT_EQ(data.avgPerformanceScore().has_value(), c.average.has_value());
        if (c.average) {
            EXPECT_NEAR(*data.avgPerformanceScore(), *c.average, 1e-9);
        }
        const auto top = data.topPerformers();
        const auto bottom = data.bottomPerformers();
        ASSERT_EQ(top.size(), c.performers);
        ASSERT_EQ(bottom.size(), c.performers);
        for (std::size_t i = 1; i < top.size(); ++i) {
            EXPECT_GE(*top[i - 1].perfScore(), *top[i].perfScore());
            EXPECT_LE(*bottom[i - 1].perfScore(), *bottom[i].perfScore());
        }
        EXPECT_EQ(data.archived() + data.stillActive(), int(c.ratings.size()));
    }
    EXPECT_NEAR(*rated({R::poor, R::ok, R::thrived}).avgPerformanceScore(), 3.333, 0.001);
}

TEST(PlantingWithContextTest, AliveUnlessArchivedForADeathOrNoReason) {
    struct Case {
        PlantingStatus status;
        std::optional<ArchivedReason> reason;
        bool alive;
    };
    using A = ArchivedReason;
    const std::vector<Case> cases{
        {PlantingStatus::active, std::nullopt, true},
        {PlantingStatus::planned, std::nullopt, true},
        {PlantingStatus::archived, A::harvestedOut, true},
        {PlantingStatus::archived, A::removed, true},
        {PlantingStatus::archived, A::removedToMakeRoom, true},
        {PlantingStatus::archived, A::sold, true},
        {PlantingStatus::archived, A::gaveAway, true},
        {PlantingStatus::archived, A::leftAtPriorLocation, true},
        {PlantingStatus::archived, A::died, false},
        {PlantingStatus::archived, A::killedByCold, false},
        {PlantingStatus::archived, A::processed, false},
        {PlantingStatus::archived, std::nullopt, false},
    };
    for (const Case& c : cases) {
        PlantingWithContext row;
        row.planting.status = c.status;
        row.planting.archivedReason = c.reason;
        EXPECT_EQ(row.isAlive(), c.alive) << enumName(c.status).toStdString();
    }
}

TEST(CropIntelligenceSeasonTest, AMonthEitherSideOfTheWindowWithinTheYear) {
    struct Case {
        std::optional<SeasonDates> window;
        int first, last;
    };
    const std::vector<Case> cases{
        {std::nullopt, 1, 12},
        {SeasonDates{QDate(2025, 5, 10), QDate(2025, 9, 20)}, 4, 10},
        {SeasonDates{QDate(2025, 1, 5), QDate(2025, 12, 20)}, 1, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CropIntelligenceService::seasonMonths(c.window), std::pair(c.first, c.last));
}

} // namespace
} // namespace vd
