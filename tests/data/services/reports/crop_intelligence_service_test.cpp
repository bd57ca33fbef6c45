/*
 * Checks the yearly crop report of CropIntelligenceService against small hand-made sets of rows:
 * which plantings belong to a year and a place, how they are scored and ranked, and what the
 * monthly tallies hold. Most tests write through db() and read back by two paths, build or summary
 * for the totals and rows, paged by key, for the plantings themselves. A shared fixture supplies
 * two places, a tomato variety and a fixed clock, so "now" does not depend on the day of the run.
 * Several tests read, write and read again, since the figures must follow changes made after a
 * first reading; their steps build on each other and cannot be reordered. The last two tests need
 * no database.
 */
#include "data/services/reports/crop_intelligence_service.h"

#include "data/services/reports/report_fixture.h"
#include "data/tables/fertilizer_applications_table.h"
#include "data/tables/planting_year_ratings_table.h"

#include "data/tables/frost_dates_table.h"
#include "data/tables/journal_entries_table.h"
#include "data/tables/plant_diseases_table.h"
#include "data/tables/soil_tests_table.h"
#include "support/local_zone.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numeric>

namespace vd {
namespace {

using namespace vd::test;

// Shared ground for the database tests. Googletest makes a new fixture for each test, so the
// constructor's rows and clock are set up again each time and a test may move the clock or change
// rows without undoing it.
class CropIntelligenceServiceTest : public ReportFixture {
protected:
    // The cabin's timestamp is 100 seconds after home's, which makes it the newest place; the
    // frost date test relies on that order. Now is 18:00 on 31 December 2025, so by default the
    // whole of 2025 up to its last evening is in the past.
    CropIntelligenceServiceTest() {
        addPlace(db(), QStringLiteral("home"), QStringLiteral("Home"), 1'700'000'000);
        addPlace(db(), QStringLiteral("cabin"), QStringLiteral("Cabin"), 1'700'000'100);
        addCropWithVariety(QStringLiteral("tomato"), QStringLiteral("Tomato"), QStringLiteral("brandywine"),
                           QStringLiteral("Brandywine"));
        Clock::setFixed(at(2025, 12, 31, 18));
    }

    // The clock is read at the call, so a test that moves it must do so first. Without a place the
    // report covers every place.
    CropIntelligenceData build(int year, std::optional<QString> place = std::nullopt) {
        return CropIntelligenceService(db()).build(year, place, Clock::now());
    }

    // Every row of a query, read a few at a time to its end.
    std::vector<PlantingWithContext> rows(CropRowsQuery query, int window = 2) {
        // Queries here are written with designated initializers that leave out now, which makes it
        // an invalid QDateTime; the fixed clock fills the gap. A query that does set now keeps its
        // own.
        if (!query.now.isValid())
            query.now = Clock::now();
        // Only the planting part of each row is collected; the key serves the paging and is
        // dropped.
        std::vector<PlantingWithContext> out;
        std::optional<CropRowKey> after;
        for (;;) {
            // A new service is made for each window, so the key in after is all that links one
            // read to the next. Paging that depended on state inside the service object would show
            // up here as repeated or lost rows.
            const auto got = CropIntelligenceService(db()).rows(query, after, window);
            for (const CropReportRow& r : got)
                out.push_back(r.planting);
            // A window that comes back short is the end. When the number of rows is a multiple of
            // the window one more, empty read is needed: 4 rows in windows of 2 are read as 2, 2
            // and 0. The check also keeps back() below from being called on an empty result, as
            // long as window is at least 1.
            if (int(got.size()) < window)
                return out;
            // The next window starts after the last row read, not at a counted offset.
            after = got.back().key;
        }
    }
    // Sorting by start date is the order most tests compare against, since they choose the start
    // dates themselves.
    std::vector<PlantingWithContext> byStart(int year, std::optional<QString> place = std::nullopt) {
        return rows({.year = year, .propertyId = place, .sort = CropSort::startDate});
    }

    // Reduces rows to their ids in the order given, so one comparison checks membership, order and
    // duplicates together.
    static QStringList ids(const std::vector<PlantingWithContext>& rows) {
        QStringList out;
        for (const auto& row : rows)
            out << row.planting.id;
        return out;
    }
};

TEST_F(CropIntelligenceServiceTest, TheYearRunsFromLocalNewYearToNewYearInclusive) {
    // The year asked for is 2025, and archivedAt is kept apart from status because an archived
    // planting may have no archive time.
    struct Case {
        const char* id;
        QDateTime started;
        PlantingStatus status;
        std::optional<QDateTime> archivedAt;
        bool included;
    };
    // The cases sit on both edges of the year. A start at 23:59:59 on 31 December is in and one at
    // midnight is out; an archive time of 23:00 on 31 December 2024 is out and one at 00:30 on 1
    // January 2025 is in. An archived planting with no archive time has no known end, so even a
    // start in 2019 leaves it in the year.
    const std::vector<Case> cases{
        {"lastNoon", at(2025, 12, 31, 12), PlantingStatus::active, std::nullopt, true},
        {"lastSecond", propertyDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)), PlantingStatus::planned,
         std::nullopt, true},
        {"nextYear", at(2026, 1, 1, 0), PlantingStatus::active, std::nullopt, false},
        {"archivedBefore", at(2024, 3, 1), PlantingStatus::archived, at(2024, 12, 31, 23), false},
        {"archivedOnNewYear", at(2024, 3, 1), PlantingStatus::archived, at(2025, 1, 1, 0, 30), true},
        {"archivedUndated", at(2019, 3, 1), PlantingStatus::archived, std::nullopt, true},
        // Archived after the year: in it when started by its end.
        {"lastSecondArchivedLater", propertyDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)),
         PlantingStatus::archived, at(2026, 2, 1), true},
        {"nextYearArchived", at(2026, 1, 1, 0), PlantingStatus::archived, at(2026, 2, 1), false},
    };
    for (const Case& c : cases)
        addPlanting(QString::fromLatin1(c.id), QStringLiteral("brandywine"), c.started,
                    QStringLiteral("home"), c.status, c.archivedAt);
    // Read once for all the cases, so the rows are also tested in each other's company. The
    // default window of 2 splits the five expected rows over three reads.
    const QStringList got = ids(byStart(2025));
    for (const Case& c : cases)
        EXPECT_EQ(got.contains(QString::fromLatin1(c.id)), c.included) << c.id;
    // Oldest start first.
    EXPECT_EQ(got.first(), QStringLiteral("archivedUndated"));
    // Archived with no reason, each a death of the year it was in the ground, two at a time in
    // start order.
    EXPECT_EQ(ids(rows({.year = 2025, .deathsOnly = true})),
              (QStringList{"archivedUndated", "archivedOnNewYear", "lastSecondArchivedLater"}));
    // Five of the eight are in the ground: lastNoon, lastSecond, archivedOnNewYear,
    // archivedUndated and lastSecondArchivedLater.
    const CropYearCounts counts = build(2025).counts;
    EXPECT_EQ(counts.inGround, 5);
    EXPECT_EQ(counts.started, 3); // the others were carried over
    // Status decides this count, not the archive date: lastSecondArchivedLater is one of the three
    // although it was archived in February 2026.
    EXPECT_EQ(counts.archived, 3);
}

// A legacy row is one with no place. It is counted for whichever place is asked for, while rows of
// another place are left out; the test checks this for plantings and weather, and for frost dates
// through a fallback.
TEST_F(CropIntelligenceServiceTest, AChosenPlaceKeepsItsOwnAndLegacyRowsOfEveryKind) {
    addPlanting(QStringLiteral("mine"), QStringLiteral("brandywine"), at(2025, 4, 1));
    addPlanting(QStringLiteral("legacy"), QStringLiteral("brandywine"), at(2025, 4, 2), std::nullopt);
    addPlanting(QStringLiteral("theirs"), QStringLiteral("brandywine"), at(2025, 4, 3),
                QStringLiteral("cabin"));
    // One plot and one soil test per place, with no legacy row among them, so home must see
    // exactly one of each.
    addPlot(db(), QStringLiteral("bed"), QStringLiteral("home"), QStringLiteral("Bed"));
    addPlot(db(), QStringLiteral("far"), QStringLiteral("cabin"), QStringLiteral("Far bed"));
    for (const auto& [id, place] : {std::pair{"soilHome", "home"}, std::pair{"soilCabin", "cabin"}})
        db().soilTests().insert(SoilTestsCompanion{.id = QString::fromLatin1(id),
                                                   .propertyId = QString::fromLatin1(place),
                                                   .sampleLabel = QString::fromLatin1(id),
                                                   .completedAt = at(2025, 5, 1)});
    addSample(QStringLiteral("wHome"), at(2025, 6, 1), 70.0);
    addSample(QStringLiteral("wLegacy"), at(2025, 6, 2), 71.0, std::nullopt, std::nullopt);
    // At 20 degrees this reading is far below the other two. If it leaked into home's June the
    // minimum would drop from 70 to 20, so the temperature check catches it as well as the sample
    // count.
    addSample(QStringLiteral("wCabin"), at(2025, 6, 3), 20.0, std::nullopt, QStringLiteral("cabin"));
    // The rows differ in id, place and spring day, and the tests below tell them apart by id. The
    // other fields are fillers that are the same for all.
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
    // Home's own planting and the legacy one; the cabin's is left out.
    EXPECT_EQ(home.counts.inGround, 2);
    EXPECT_EQ(ids(byStart(2025, QStringLiteral("home"))),
              (QStringList{QStringLiteral("mine"), QStringLiteral("legacy")}));
    ASSERT_EQ(home.plots.size(), 1u);
    EXPECT_EQ(home.plots.front().id, QStringLiteral("bed"));
    ASSERT_EQ(home.soilTests.size(), 1u);
    EXPECT_EQ(home.soilTests.front().id, QStringLiteral("soilHome"));
    // Months are indexed from zero, so 5 is June. The two samples are wHome and wLegacy.
    EXPECT_EQ(home.weatherByMonth[5].sampleCount, 2);
    EXPECT_EQ(home.weatherByMonth[5].minTempF, 70.0);
    ASSERT_TRUE(home.frostDates);
    EXPECT_EQ(home.frostDates->id, QStringLiteral("frostHome"));

    // Every place: all of it, and the active place's frost dates.
    const CropIntelligenceData all = build(2025);
    // With no place given nothing is filtered, so the counts are the sums over home, cabin and
    // legacy rows.
    EXPECT_EQ(all.counts.inGround, 3);
    EXPECT_EQ(byStart(2025).size(), 3u);
    EXPECT_EQ(all.plots.size(), 2u);
    EXPECT_EQ(all.soilTests.size(), 2u);
    EXPECT_EQ(all.weatherByMonth[5].sampleCount, 3);
    // Frost dates are a single row, not a list, so a report over every place has to pick one.
    EXPECT_EQ(all.frostDates->id, QStringLiteral("frostCabin"));

    // A place without its own frost row falls back to the legacy one.
    db().frostDates().deleteWhere(QStringLiteral("\"id\" = 'frostHome'"));
    frostRow("frostLegacy", std::nullopt, 15);
    // The cabin still has its own row at this point, so the result also shows that home does not
    // borrow another place's dates before the legacy one.
    EXPECT_EQ(build(2025, QStringLiteral("home")).frostDates->id, QStringLiteral("frostLegacy"));
}

TEST_F(CropIntelligenceServiceTest, DaysAndMonthsOfTheWeatherAreThePropertysCalendar) {
    // Two readings one day: the larger rain counts, and the day both froze and baked.
    addSample(QStringLiteral("a"), at(2025, 3, 10, 6), 31.0, 0.2);
    // With the reading before it this makes one day with a low of 31 and a high of 96. The day's
    // rain is the larger value, 0.5, not the sum 0.7, which suggests readings are running totals
    // to be merged by day before the month is added up.
    addSample(QStringLiteral("b"), at(2025, 3, 10, 15), 96.0, 0.5);
    addSample(QStringLiteral("c"), at(2025, 3, 11, 15), 50.0, 0.0);
    // Rain without a temperature: it adds to the rain and to the sample count but cannot touch the
    // minimum, the maximum or the frost and hot days.
    addSample(QStringLiteral("d"), at(2025, 3, 12, 15), std::nullopt, 0.3);
    // 23:30 on 31 January in Los Angeles is February in UTC and in Berlin.
    addSample(QStringLiteral("e"), at(2025, 1, 31, 23, 30), 40.0, 0.1);
    // Half past midnight on 1 April, in summer time since 9 March: April, not March.
    addSample(QStringLiteral("g"), at(2025, 4, 1, 0, 30), 20.0, 0.0);
    // A month whose readings carry no temperature.
    addSample(QStringLiteral("f"), at(2025, 7, 4), std::nullopt, std::nullopt);
    // The fixture's clock is at the end of 2025, so no reading lies in the future.
    const auto weather = build(2025).weatherByMonth;
    // All twelve months are present and in order, including those without a reading, so a caller
    // may index by month minus one.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(weather[std::size_t(m)].month, m + 1);
    const MonthlyWeather& march = weather[2];
    // Daily maxima added up: 0.5 on the 10th, 0.0 on the 11th and 0.3 on the 12th give 0.8. Adding
    // up single readings would give 1.0.
    EXPECT_DOUBLE_EQ(march.rainIn, 0.8);
    EXPECT_EQ(march.frostDays, 1);
    EXPECT_EQ(march.hotDays, 1);
    EXPECT_EQ(march.minTempF, 31.0);
    EXPECT_EQ(march.maxTempF, 96.0);
    // Samples are counted per reading, not per day, so the two of 10 March count twice.
    EXPECT_EQ(march.sampleCount, 4);
    // The reading of 31 January at 23:30 belongs here; by the UTC date it would be in February,
    // which is checked below to be empty.
    EXPECT_EQ(weather[0].sampleCount, 1);
    EXPECT_EQ(weather[3].sampleCount, 1);
    EXPECT_EQ(weather[3].frostDays, 1);
    EXPECT_EQ(weather[1].sampleCount, 0);
    EXPECT_DOUBLE_EQ(weather[0].rainIn, 0.1);
    // July has a reading but no temperature. The minimum and maximum stay unset instead of
    // becoming 0, which would read as a hard frost, while the sample is still counted.
    EXPECT_FALSE(weather[6].minTempF);
    EXPECT_FALSE(weather[6].maxTempF);
    EXPECT_EQ(weather[6].sampleCount, 1);
    EXPECT_FALSE(weather[1].minTempF);
}

TEST_F(CropIntelligenceServiceTest, RowsCarryTheirDiseasesJournalRatingAndFertiliser) {
    addCropWithVariety(QStringLiteral("bean"), QStringLiteral("Bean"), QStringLiteral("bean-unspec"),
                       QStringLiteral("Unspecified"));
    // The tomato died without a reason given: the pressure portrait's, with its diseases and notes.
    addPlanting(QStringLiteral("t"), QStringLiteral("brandywine"), at(2025, 4, 1), QStringLiteral("home"),
                PlantingStatus::archived);
    // The bean stays active, which keeps it out of the deaths and makes it the counterpart to the
    // archived tomato.
    addPlanting(QStringLiteral("b"), QStringLiteral("bean-unspec"), at(2025, 4, 2));
    // The planting's own rating is set to the best one so that it clearly differs from the year's
    // "poor" below. Only one of the two can explain the score that is read back.
    db().plantings().update(PlantingsCompanion{.performanceRating = PerformanceRating::thrived},
                            QStringLiteral("\"id\" = 't'"));
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r1"),
                                                                   .plantingId = QStringLiteral("t"),
                                                                   .year = 2025,
                                                                   .rating = PerformanceRating::poor});
    // A rating for 2024 on a planting that has no rating of its own: the bean must come out
    // unrated in the 2025 report.
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r0"),
                                                                   .plantingId = QStringLiteral("b"),
                                                                   .year = 2024,
                                                                   .rating = PerformanceRating::good});
    db().plantDiseases().insert(PlantDiseasesCompanion{.id = QStringLiteral("d1"),
                                                       .plantingId = QStringLiteral("t"),
                                                       .customName = QStringLiteral("Blight"),
                                                       .firstObservedAt = at(2025, 6, 1)});
    // The later entry is inserted first, so the order read back must come from the entry dates and
    // not from the order of insertion.
    for (const auto& [id, day] : {std::pair{"late", 20}, std::pair{"early", 5}})
        db().journalEntries().insert(JournalEntriesCompanion{.id = QString::fromLatin1(id),
                                                             .entryDate = at(2025, 5, day),
                                                             .body = QStringLiteral("note"),
                                                             .linkedEntityType = QStringLiteral("planting"),
                                                             .linkedEntityId = QStringLiteral("t")});
    // The target is a type and an id together, since ids of different kinds of thing may coincide.
    const auto feed = [&](const char* id, EntityType type, const char* target, QDateTime when,
                          std::optional<double> lbN) {
        db().fertilizerApplications().insert(
            FertilizerApplicationsCompanion{.id = QString::fromLatin1(id),
                                            .targetType = type,
                                            .targetId = QString::fromLatin1(target),
                                            .appliedAt = when,
                                            .lbN = lbN});
    };
    // Of these four only f1 and f2 count. f2 has no nitrogen amount but is still an application,
    // and its local time of 23:30 on 31 May is already June in UTC. f3 has the tomato's id but
    // names a zone, and f4 is from the year before; each carries 9.0, so letting one in would be
    // plain to see.
    feed("f1", EntityType::planting, "t", at(2025, 5, 1), 0.25);
    feed("f2", EntityType::planting, "b", at(2025, 5, 31, 23, 30), std::nullopt);
    feed("f3", EntityType::zone, "t", at(2025, 5, 2), 9.0);
    feed("f4", EntityType::planting, "t", at(2024, 5, 2), 9.0);

    const CropIntelligenceData data = build(2025);
    const auto listed = byStart(2025);
    ASSERT_EQ(listed.size(), 2u);
    const PlantingWithContext& tomato = listed[0];
    EXPECT_EQ(tomato.displayName(), QStringLiteral("Brandywine · Tomato"));
    // Scores run from 1 for struggled through poor, ok and good to 5 for thrived.
    EXPECT_EQ(tomato.perfScore(), 2); // the year's "poor" over the planting's own "thrived"
    const PlantingWithContext& bean = listed[1];
    // A variety named Unspecified is left out of the display name, which is then the crop's name
    // alone.
    EXPECT_EQ(bean.displayName(), QStringLiteral("Bean"));
    EXPECT_FALSE(bean.perfScore()); // last year's rating does not count
    EXPECT_EQ(data.counts.rated, 1);
    // The average is over the rated plantings only: one score of 2 gives 2.0. Counting the unrated
    // bean as 0 would give 1.0.
    EXPECT_EQ(data.counts.avgScore, 2.0);
    const auto deaths = rows({.year = 2025, .deathsOnly = true});
    ASSERT_EQ(ids(deaths), QStringList{QStringLiteral("t")});
    ASSERT_EQ(deaths[0].diseases.size(), 1u);
    ASSERT_EQ(deaths[0].journal.size(), 2u);
    EXPECT_EQ(deaths[0].journal[0].id, QStringLiteral("early"));
    EXPECT_EQ(data.counts.deaths, 1);
    EXPECT_DOUBLE_EQ(data.fertilizerByMonth[4].lbN, 0.25);
    // May is index 4. Both applications count, while the 0.25 above comes from the only one with
    // an amount.
    EXPECT_EQ(data.fertilizerByMonth[4].applications, 2);
    EXPECT_TRUE(data.hasFertData());
    EXPECT_FALSE(data.hasWeather());
}

TEST_F(CropIntelligenceServiceTest, APlantingWhoseVarietyIsGoneIsLeftOut) {
    addPlanting(QStringLiteral("kept"), QStringLiteral("brandywine"), at(2025, 4, 1));
    addPlantVariety(db(), QStringLiteral("gone"), QStringLiteral("tomato"), QStringLiteral("Gone"));
    addPlanting(QStringLiteral("orphan"), QStringLiteral("gone"), at(2025, 4, 2));
    // The orphan has a disease too, so a planting that must be dropped also has rows that depend
    // on it.
    db().plantDiseases().insert(PlantDiseasesCompanion{.id = QStringLiteral("d"),
                                                       .plantingId = QStringLiteral("orphan"),
                                                       .customName = QStringLiteral("Rot"),
                                                       .firstObservedAt = at(2025, 6, 1)});
    // A peer's deletion can leave plantings pointing at a variety that no longer exists.
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("DELETE FROM varieties WHERE id = 'gone'"));
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    EXPECT_EQ(ids(byStart(2025)), QStringList{QStringLiteral("kept")});
    // The count must agree with the list: the orphan is missing from both.
    EXPECT_EQ(build(2025).counts.inGround, 1);
}

TEST_F(CropIntelligenceServiceTest, PerformersAndTheAverageScore) {
    using R = PerformanceRating;
    // An empty optional is a planting without a rating. The expected number of performers is that
    // of the rated plantings, capped at five.
    struct Case {
        std::vector<std::optional<PerformanceRating>> ratings;
        std::optional<double> average;
        std::size_t performers;
    };
    // The averages come from the scores: 2 + 3 + 5 = 10 over 3, and 1 + 2 + 3 + 4 + 5 + 4 = 19
    // over 6, the unrated seventh planting not counting. With nothing rated there is no average at
    // all and both lists are empty.
    const std::vector<Case> cases{
        {{R::poor, R::ok, R::thrived}, 10.0 / 3, 3},
        {{std::nullopt, std::nullopt}, std::nullopt, 0},
        {{R::struggled, R::poor, R::ok, R::good, R::thrived, R::good, std::nullopt}, 19.0 / 6, 5},
    };
    // Raised before use, so the three cases are the years 2011, 2012 and 2013. The variable
    // outlives the loop because the tie check afterwards needs the last year.
    int year = 2010;
    for (const Case& c : cases) {
        ++year;
        // Each case on its own: the one before had plantings still growing.
        if (year > 2011)
            db().plantings().update(
                PlantingsCompanion{.status = PlantingStatus::archived, .archivedAt = at(year - 1, 12, 1)},
                QStringLiteral("\"archived_at\" IS NULL OR \"status\" <> 'archived'"));
        int n = 0;
        for (const auto& r : c.ratings) {
            const QString id = QStringLiteral("p%1-%2").arg(year).arg(n);
            // Start dates rise with n, which later settles ties. Plantings alternate between
            // active and archived. An archive time is passed for both, so the filter above cannot
            // rely on a missing time alone and tests the status as well.
            addPlanting(id, QStringLiteral("brandywine"), at(year, 3, 1 + n), QStringLiteral("home"),
                        n % 2 ? PlantingStatus::archived : PlantingStatus::active, at(year, 9, 1));
            ++n;
            // Unrated plantings get no rating row, so the report must cope with a missing row.
            if (r)
                db().plantingYearRatings().insert(PlantingYearRatingsCompanion{
                    .id = QStringLiteral("r") + id, .plantingId = id, .year = year, .rating = *r});
        }
        const CropIntelligenceData data = build(year);
        // An assertion and not an expectation, because the average is dereferenced next and must
        // exist when one is expected.
        ASSERT_EQ(data.counts.avgScore.has_value(), c.average.has_value()) << year;
        if (c.average) {
            EXPECT_NEAR(*data.counts.avgScore, *c.average, 1e-9);
        }
        const auto& top = data.topPerformers;
        const auto& bottom = data.bottomPerformers;
        ASSERT_EQ(top.size(), c.performers);
        ASSERT_EQ(bottom.size(), c.performers);
        // Starting at 1 compares each entry with the one before and skips empty lists. Equal
        // neighbours are allowed in both directions, since ties are possible.
        for (std::size_t i = 1; i < top.size(); ++i) {
            EXPECT_GE(*top[i - 1].perfScore(), *top[i].perfScore());
            EXPECT_LE(*bottom[i - 1].perfScore(), *bottom[i].perfScore());
        }
        // Unrated plantings are in these counts too. The sum also shows that no planting of an
        // earlier case has spilled into this year.
        EXPECT_EQ(data.counts.archived + data.counts.active, int(c.ratings.size()));
    }
    // Equal scores: the oldest start first.
    const auto ties = build(year).topPerformers;
    ASSERT_GE(ties.size(), 3u);
    // In 2013 the fifth planting leads with 5. Numbers 3 and 5 both score 4, and number 3 started
    // two days earlier.
    EXPECT_EQ(ties[1].planting.id, QStringLiteral("p2013-3"));
    EXPECT_EQ(ties[2].planting.id, QStringLiteral("p2013-5"));
}

// The best and worst come from every planting in the ground that year (carried over open, or
// archived in it), each scored by its year's rating before its own, ties by start and then id.
TEST_F(CropIntelligenceServiceTest, PerformersComeFromTheWholeYearScoredByItsRatingFirst) {
    using R = PerformanceRating;
    // This variety exists only long enough to have a planting; it is deleted further down to leave
    // that planting without one.
    addPlantVariety(db(), QStringLiteral("gone"), QStringLiteral("tomato"), QStringLiteral("Gone"));
    // The status follows from archivedAt here, so a planting is archived exactly when it has an
    // archive time. The own rating and the 2025 rating are set separately, as the test is about
    // which of them wins.
    const auto add = [&](const char* id, const QDateTime& started, std::optional<R> own,
                         std::optional<R> rating2025, std::optional<QDateTime> archivedAt = std::nullopt,
                         const char* place = "home", const char* variety = "brandywine") {
        db().plantings().insert(
            PlantingsCompanion{.id = QString::fromLatin1(id),
                               .varietyId = QString::fromLatin1(variety),
                               .propertyId = QString::fromLatin1(place),
                               .startedMethod = StartedMethod::directSow,
                               .startedDate = started,
                               .status = archivedAt ? PlantingStatus::archived : PlantingStatus::active,
                               .archivedAt = archivedAt,
                               .performanceRating = own});
        if (rating2025)
            db().plantingYearRatings().insert(
                PlantingYearRatingsCompanion{.id = QStringLiteral("r") + id,
                                             .plantingId = QString::fromLatin1(id),
                                             .year = 2025,
                                             .rating = *rating2025});
    };
    add("oldOpen", at(2023, 4, 1), R::thrived, std::nullopt);
    // Carried over and archived within 2025, so it still counts, and the year's "struggled" scores
    // it 1 in spite of its own "thrived".
    add("oldClosed", at(2024, 5, 1), R::thrived, R::struggled, at(2025, 3, 1));
    // Ended in October 2024. With its "thrived" and early start it would be near the top of the
    // best list if it were let in.
    add("oldGone", at(2024, 3, 1), R::thrived, std::nullopt, at(2024, 10, 1));
    // newB and newA share a start date and a score and are inserted in the reverse of their id
    // order, so only the id can put newA first.
    add("newB", at(2025, 3, 1), std::nullopt, R::thrived);
    add("newA", at(2025, 3, 1), R::poor, R::thrived);
    add("newC", at(2025, 2, 1), std::nullopt, R::good);
    add("otherYear", at(2025, 4, 1), R::poor, std::nullopt);
    // This "thrived" belongs to 2024, so otherYear keeps its own "poor" and scores 2 in the 2025
    // report.
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r2024"),
                                                                   .plantingId = QStringLiteral("otherYear"),
                                                                   .year = 2024,
                                                                   .rating = R::thrived});
    add("cabin", at(2025, 2, 1), std::nullopt, R::thrived, std::nullopt, "cabin");
    // The oldest start with the top score: it would lead the best list in both cases if a planting
    // without a variety were ranked.
    add("orphan", at(2022, 1, 1), R::thrived, R::thrived, std::nullopt, "home", "gone");
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db().execute(QStringLiteral("DELETE FROM varieties WHERE id = 'gone'"));
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));

    // At home the scores are 5, 1, 5, 5, 4 and 2, which add up to 22 over 6; the cabin's 5 makes
    // it 27 over 7. Both lists break ties by the earlier start and then the smaller id, so the
    // worst list is not the best list reversed: among the fives oldOpen comes before newA in each.
    const struct {
        std::optional<QString> place;
        QStringList top, bottom;
        int rated;
        double average;
    } cases[] = {
        {QStringLiteral("home"),
         {"oldOpen", "newA", "newB", "newC", "otherYear"},
         {"oldClosed", "otherYear", "newC", "oldOpen", "newA"},
         6,
         22.0 / 6},
        {std::nullopt,
         {"oldOpen", "cabin", "newA", "newB", "newC"},
         {"oldClosed", "otherYear", "newC", "oldOpen", "cabin"},
         7,
         27.0 / 7},
    };
    // The expected score of each planting that may appear in a list. One that should not be there,
    // such as oldGone, is missing from the map, and at() then throws.
    const std::map<QString, int> scores{{"oldOpen", 5}, {"oldClosed", 1}, {"newA", 5}, {"newB", 5},
                                        {"newC", 4},    {"otherYear", 2}, {"cabin", 5}};
    for (const auto& c : cases) {
        const CropIntelligenceData data = build(2025, c.place);
        const QString place = c.place.value_or(QStringLiteral("every place"));
        EXPECT_EQ(ids(data.topPerformers), c.top) << place.toStdString();
        EXPECT_EQ(ids(data.bottomPerformers), c.bottom) << place.toStdString();
        EXPECT_EQ(data.counts.rated, c.rated) << place.toStdString();
        // A missing average is read as 0, which is far from either expected value and so fails
        // without dereferencing an empty optional.
        EXPECT_NEAR(data.counts.avgScore.value_or(0), c.average, 1e-9) << place.toStdString();
        for (const auto* list : {&data.topPerformers, &data.bottomPerformers})
            for (const PlantingWithContext& p : *list) {
                EXPECT_EQ(p.perfScore(), scores.at(p.planting.id)) << p.planting.id.toStdString();
                EXPECT_EQ(p.displayName(), QStringLiteral("Brandywine · Tomato"));
            }
    }
}

// Those carried over and still growing are scored by the year's rating before their own, at the
// chosen place or every place, and the figures follow each later change to the plantings.
TEST_F(CropIntelligenceServiceTest, CarriedOverPlantingsStillGrowingFollowTheirRatingsAndChanges) {
    using R = PerformanceRating;
    // The crop is herbaceous so that its plantings also appear in the monthly tallies checked
    // below.
    addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    addPlantVariety(db(), QStringLiteral("runner"), QStringLiteral("bean"), QStringLiteral("Runner"));
    const auto add = [&](const char* id, const QDateTime& started, PlantingStatus status,
                         std::optional<R> own, std::optional<R> rating2025, const char* place = "home") {
        db().plantings().insert(PlantingsCompanion{.id = QString::fromLatin1(id),
                                                   .varietyId = QStringLiteral("runner"),
                                                   .propertyId = QString::fromLatin1(place),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = started,
                                                   .status = status,
                                                   .performanceRating = own});
        if (rating2025)
            db().plantingYearRatings().insert(
                PlantingYearRatingsCompanion{.id = QStringLiteral("r") + QString::fromLatin1(id),
                                             .plantingId = QString::fromLatin1(id),
                                             .year = 2025,
                                             .rating = *rating2025});
    };
    // Resulting scores: c1 5, c2 4, c3 1, c4 3 and n1 3. c1 and c3 have own ratings far from the
    // year's, in opposite directions, so mixing up the two would change both lists. The last
    // planting starts in 2026 and must not count anywhere in 2025.
    add("c1", at(2023, 4, 1), PlantingStatus::active, R::poor, R::thrived);
    add("c2", at(2024, 2, 1), PlantingStatus::planned, R::good, std::nullopt);
    add("c3", at(2024, 6, 1), PlantingStatus::active, R::thrived, R::struggled, "cabin");
    add("c4", at(2022, 1, 1), PlantingStatus::active, std::nullopt, R::ok);
    add("n1", at(2025, 3, 1), PlantingStatus::active, R::ok, std::nullopt);
    add("later", at(2026, 2, 1), PlantingStatus::active, R::thrived, std::nullopt);

    // One expected reading of the report. The five score counts stand for scores 1 to 5 in order.
    struct Case {
        const char* when;
        std::optional<QString> place;
        int inGround, started, archived, rated;
        double average;
        std::array<int, 5> scoreCounts;
        QStringList top, bottom;
    };
    // Run on both sides of the changes with the same checks, so the second round would reveal a
    // figure left over from the first.
    const auto check = [&](const Case& c) {
        const CropIntelligenceData data = build(2025, c.place);
        const std::string what =
            std::string(c.when) + " at " + c.place.value_or(QStringLiteral("every place")).toStdString();
        EXPECT_EQ(data.counts.inGround, c.inGround) << what;
        EXPECT_EQ(data.counts.started, c.started) << what;
        EXPECT_EQ(data.counts.archived, c.archived) << what;
        EXPECT_EQ(data.counts.rated, c.rated) << what;
        EXPECT_NEAR(data.counts.avgScore.value_or(0), c.average, 1e-9) << what;
        EXPECT_EQ(data.counts.scoreCounts, c.scoreCounts) << what;
        EXPECT_EQ(ids(data.topPerformers), c.top) << what;
        EXPECT_EQ(ids(data.bottomPerformers), c.bottom) << what;
        // All charted: n1 from March, the archived one closed from May.
        EXPECT_EQ(data.counts.charted, c.inGround) << what;
        for (int m = 0; m < 12; ++m) {
            const CropMonthTally& month = data.months[std::size_t(m)];
            // Four of the plantings were in the ground before the year began; only n1 started in
            // it, on 1 March, so January and February count one fewer. This holds at home as well,
            // where n1 also belongs.
            EXPECT_EQ(month.counted, c.inGround - (m < 2 ? 1 : 0)) << what << " month " << m + 1;
            // The only archiving in this test is on 1 May, index 4, and a closed planting stays
            // closed for the rest of the year. Its reason is "removed", which the chart counts
            // with the harvested.
            EXPECT_EQ(month.closed, m >= 4 ? c.archived : 0) << what << " month " << m + 1;
            EXPECT_EQ(month.harvested, m >= 4 ? c.archived : 0) << what << " month " << m + 1;
        }
    };
    // Everywhere the scores add up to 5 + 4 + 1 + 3 + 3 = 16. Without the cabin's c3 it is 15 over
    // 4. c4 and n1 tie at 3, and c4 comes first in both lists because it started in 2022.
    const Case before[] = {
        {"before",
         std::nullopt,
         5,
         1,
         0,
         5,
         16.0 / 5,
         {1, 0, 2, 1, 1},
         {"c1", "c2", "c4", "n1", "c3"},
         {"c3", "c4", "n1", "c2", "c1"}},
        {"before",
         QStringLiteral("home"),
         4,
         1,
         0,
         4,
         15.0 / 4,
         {0, 0, 2, 1, 1},
         {"c1", "c2", "c4", "n1"},
         {"c4", "n1", "c2", "c1"}},
    };
    // These readings must come before the writes below, so that figures kept from them would have
    // a chance to go stale.
    for (const Case& c : before)
        check(c);

    // c2 has no rating for 2025, so a change to its own rating moves its score from 4 to 1.
    db().plantings().update(PlantingsCompanion{.performanceRating = R::struggled},
                            QStringLiteral("\"id\" = 'c2'"));
    // Archiving c4 within the year keeps it in the ground and keeps its score of 3, but raises the
    // archived count and closes it from May on.
    db().plantings().update(PlantingsCompanion{.status = PlantingStatus::archived,
                                               .archivedAt = at(2025, 5, 1),
                                               .archivedReason = ArchivedReason::removed},
                            QStringLiteral("\"id\" = 'c4'"));
    // One carried-over planting arrives and another goes, so the total stays at five while the
    // scores change. A check of the total alone would miss it.
    add("c5", at(2024, 9, 1), PlantingStatus::active, R::good, std::nullopt);
    db().execute(QStringLiteral("DELETE FROM \"plantings\" WHERE \"id\" = 'c1'"));
    // Now c2 and c3 score 1, c4 and n1 score 3 and c5 scores 4: 12 over 5 everywhere, 11 over 4 at
    // home. c2 comes before c3 in both lists, having started in February 2024 against June.
    const Case after[] = {
        {"after",
         std::nullopt,
         5,
         1,
         1,
         5,
         12.0 / 5,
         {2, 0, 2, 1, 0},
         {"c5", "c4", "n1", "c2", "c3"},
         {"c2", "c3", "c4", "n1", "c5"}},
        {"after",
         QStringLiteral("home"),
         4,
         1,
         1,
         4,
         11.0 / 4,
         {1, 0, 2, 1, 0},
         {"c5", "c4", "n1", "c2"},
         {"c2", "c4", "n1", "c5"}},
    };
    for (const Case& c : after)
        check(c);
}

// The year's ratings as the report first read them follow every later write to the ratings and to
// the rated plantings, at every place and at one.
TEST_F(CropIntelligenceServiceTest, TheYearsRatingsFollowEachLaterWrite) {
    using R = PerformanceRating;
    // Plantings here are all active when inserted. Leaving the own rating empty lets a step show
    // what happens when the year's rating goes and nothing is left to fall back on.
    const auto plant = [&](const char* id, const QDateTime& started, std::optional<R> own,
                           const char* place = "home") {
        db().plantings().insert(PlantingsCompanion{.id = QString::fromLatin1(id),
                                                   .varietyId = QStringLiteral("brandywine"),
                                                   .propertyId = QString::fromLatin1(place),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = started,
                                                   .status = PlantingStatus::active,
                                                   .performanceRating = own});
    };
    // The id is built from the year and the planting, such as r2025-a. The SQL in the steps below
    // names rows by these ids, so the pattern and the statements must be changed together.
    const auto rate = [&](const char* id, int year, R rating) {
        db().plantingYearRatings().insert(
            PlantingYearRatingsCompanion{.id = QStringLiteral("r%1-").arg(year) + QString::fromLatin1(id),
                                         .plantingId = QString::fromLatin1(id),
                                         .year = year,
                                         .rating = rating});
    };
    // First scores: old 1, a 5, b 3, c 2 and d 5. d's rating is for 2024, so its own "thrived"
    // counts until a 2025 rating is added.
    plant("old", at(2024, 4, 1), R::good);
    plant("a", at(2025, 3, 1), R::poor);
    plant("b", at(2025, 3, 2), std::nullopt);
    plant("c", at(2025, 3, 3), R::ok, "cabin");
    plant("d", at(2025, 3, 4), R::thrived);
    rate("old", 2025, R::struggled);
    rate("a", 2025, R::thrived);
    rate("b", 2025, R::ok);
    rate("c", 2025, R::poor);
    rate("d", 2024, R::struggled);

    const auto exec = [&](const char* sql) { db().execute(QString::fromLatin1(sql)); };
    // Each step performs one write and states the full result after it. Steps are cumulative: the
    // expected values include the effects of all the writes before.
    struct Step {
        const char* what;
        std::function<void()> write;
        // At every place: the plantings by score (1 to 5), the best and the worst; at home, by score.
        std::array<int, 5> scores;
        QStringList top, bottom;
        std::array<int, 5> homeScores;
    };
    // Two steps show the fallback. b has no rating of its own, so when its rating moves to 2024 it
    // leaves the scores; c has its own "ok", so when its rating is deleted it goes from 2 to 3.
    const Step steps[] = {
        {"first read",
         [] {},
         {1, 1, 1, 0, 2},
         {"a", "d", "b", "c", "old"},
         {"old", "c", "b", "a", "d"},
         {1, 0, 1, 0, 2}},
        {"a rating added",
         [&] { rate("d", 2025, R::poor); },
         {1, 2, 1, 0, 1},
         {"a", "b", "c", "d", "old"},
         {"old", "c", "d", "b", "a"},
         {1, 1, 1, 0, 1}},
        {"a rating changed",
         [&] { exec("UPDATE planting_year_ratings SET rating = 'good' WHERE id = 'r2025-a'"); },
         {1, 2, 1, 1, 0},
         {"a", "b", "c", "d", "old"},
         {"old", "c", "d", "b", "a"},
         {1, 1, 1, 1, 0}},
        {"a rating moved to another year",
         [&] { exec("UPDATE planting_year_ratings SET year = 2024 WHERE id = 'r2025-b'"); },
         {1, 2, 0, 1, 0},
         {"a", "c", "d", "old"},
         {"old", "c", "d", "a"},
         {1, 1, 0, 1, 0}},
        {"a rating removed",
         [&] { exec("DELETE FROM planting_year_ratings WHERE id = 'r2025-c'"); },
         {1, 1, 1, 1, 0},
         {"a", "c", "d", "old"},
         {"old", "d", "c", "a"},
         {1, 1, 0, 1, 0}},
        {"a rated planting started after the year",
         [&] {
             // The 2025 rating of this planting is still stored, but a planting started in
             // February 2026 is not part of 2025, so its score of 4 disappears.
             db().plantings().update(PlantingsCompanion{.startedDate = at(2026, 2, 1)},
                                     QStringLiteral("\"id\" = 'a'"));
         },
         {1, 1, 1, 0, 0},
         {"c", "d", "old"},
         {"old", "d", "c"},
         {1, 1, 0, 0, 0}},
        {"a rated planting archived before the year",
         [&] {
             // The same from the other end: archived in June 2024, the planting was no longer in
             // the ground in 2025, and its rating for that year must not count.
             db().plantings().update(
                 PlantingsCompanion{.status = PlantingStatus::archived, .archivedAt = at(2024, 6, 1)},
                 QStringLiteral("\"id\" = 'old'"));
         },
         {0, 1, 1, 0, 0},
         {"c", "d"},
         {"d", "c"},
         {0, 1, 0, 0, 0}},
        {"a rated planting moved to the other place",
         [&] { exec("UPDATE plantings SET property_id = 'cabin' WHERE id = 'd'"); },
         {0, 1, 1, 0, 0},
         {"c", "d"},
         {"d", "c"},
         {0, 0, 0, 0, 0}},
        {"a rated planting removed",
         [&] { exec("DELETE FROM plantings WHERE id = 'd'"); },
         {0, 0, 1, 0, 0},
         {"c"},
         {"c"},
         {0, 0, 0, 0, 0}},
        {"a rating come before its planting",
         [&] {
             // The rating row arrives while its planting does not exist yet, which the foreign key
             // would refuse. Once the planting is there the rating must be picked up: e scores 5
             // by the year and not 2 by its own.
             exec("PRAGMA foreign_keys = OFF");
             rate("e", 2025, R::thrived);
             plant("e", at(2025, 5, 1), R::poor);
             exec("PRAGMA foreign_keys = ON");
         },
         {0, 0, 1, 0, 1},
         {"e", "c"},
         {"c", "e"},
         {0, 0, 0, 0, 1}},
    };
    // The score counts cover each rated planting once, so their sum must equal the rated count.
    const auto sum = [](const std::array<int, 5>& scores) {
        return std::accumulate(scores.begin(), scores.end(), 0);
    };
    // Both places are read after each write, so kept figures for one would be exposed by a write
    // that only concerns the other, such as the move of d to the cabin.
    for (const Step& step : steps) {
        step.write();
        // A new service object is used for each reading, so nothing held in an earlier object can
        // help or mislead this one.
        const CropIntelligenceData all =
            CropIntelligenceService(db()).summary(2025, std::nullopt, Clock::now());
        EXPECT_EQ(all.counts.scoreCounts, step.scores) << step.what;
        EXPECT_EQ(all.counts.rated, sum(step.scores)) << step.what;
        EXPECT_EQ(ids(all.topPerformers), step.top) << step.what;
        EXPECT_EQ(ids(all.bottomPerformers), step.bottom) << step.what;
        const CropIntelligenceData home =
            CropIntelligenceService(db()).summary(2025, QStringLiteral("home"), Clock::now());
        EXPECT_EQ(home.counts.scoreCounts, step.homeScores) << step.what;
        EXPECT_EQ(home.counts.rated, sum(step.homeScores)) << step.what;
    }
}

TEST_F(CropIntelligenceServiceTest, TheListFiltersAndSortsTheYearsPlantings) {
    // Moved to the middle of the year because a planting that is still open is measured up to now;
    // the expected order by duration depends on this date.
    Clock::setFixed(at(2025, 6, 1));
    addPlantVariety(db(), QStringLiteral("alpha"), QStringLiteral("tomato"), QStringLiteral("Alpha"));
    // The lower-case name is deliberate: in code unit order it sorts after "Gamma", where a
    // comparison that ignores case would put it second.
    addPlantVariety(db(), QStringLiteral("beta"), QStringLiteral("tomato"), QStringLiteral("beta"));
    addPlantVariety(db(), QStringLiteral("gamma"), QStringLiteral("tomato"), QStringLiteral("Gamma"));
    addPlanting(QStringLiteral("b"), QStringLiteral("beta"), at(2025, 3, 1));
    // Only nine days long, from 1 to 10 February. It is the earliest start and yet the shortest,
    // so sorting by start and by duration give different orders.
    addPlanting(QStringLiteral("a"), QStringLiteral("alpha"), at(2025, 2, 1), QStringLiteral("home"),
                PlantingStatus::archived, at(2025, 2, 10));
    addPlanting(QStringLiteral("p"), QStringLiteral("gamma"), at(2025, 4, 1), QStringLiteral("home"),
                PlantingStatus::planned);
    for (const auto& [id, rating] :
         {std::pair{"b", PerformanceRating::ok}, std::pair{"a", PerformanceRating::thrived}})
        db().plantingYearRatings().insert(
            PlantingYearRatingsCompanion{.id = QStringLiteral("r") + QString::fromLatin1(id),
                                         .plantingId = QString::fromLatin1(id),
                                         .year = 2025,
                                         .rating = rating});
    // By duration the longest comes first: b runs 92 days to 1 June, p 61 and a 9. By rating the
    // best comes first, and the unrated p is last but still listed; with the planned filter it is
    // the only row.
    const struct {
        std::optional<PlantingStatus> status;
        CropSort sort;
        QStringList expected;
    } cases[] = {
        {std::nullopt, CropSort::name, {"a", "p", "b"}}, // code units: upper case first
        {std::nullopt, CropSort::startDate, {"a", "b", "p"}},
        {std::nullopt, CropSort::duration, {"b", "p", "a"}}, // an active one measured to now
        {std::nullopt, CropSort::rating, {"a", "b", "p"}},   // unrated last
        {PlantingStatus::active, CropSort::name, {"b"}},
        {PlantingStatus::archived, CropSort::name, {"a"}},
        {PlantingStatus::planned, CropSort::rating, {"p"}},
    };
    // Three rows in windows of 2 need a second read, so the unfiltered cases also carry a key
    // across a window edge for each sort.
    for (const auto& c : cases)
        EXPECT_EQ(ids(rows({.year = 2025, .status = c.status, .sort = c.sort})), c.expected) << int(c.sort);
}

TEST_F(CropIntelligenceServiceTest, WindowsReadEveryRowOnceInOrderPastTies) {
    // Names, starts and scores shared by many: the windows still meet every row once.
    db().transaction([&] {
        // The remainders are chosen to make ties: all 23 share one name, the starts fall on three
        // days, and the 12 even ones are unrated. Every fourth is archived without a reason, which
        // makes six deaths.
        for (int i = 0; i < 23; ++i) {
            // The number is padded to two digits, as in t07, so the ids sort as text in the order
            // of the numbers.
            addPlanting(QStringLiteral("t%1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("brandywine"),
                        at(2025, 3, 1 + i % 3), QStringLiteral("home"),
                        i % 4 == 0 ? PlantingStatus::archived : PlantingStatus::active,
                        i % 4 == 0 ? std::optional(at(2025, 5, 1)) : std::nullopt);
            if (i % 2)
                db().plantingYearRatings().insert(PlantingYearRatingsCompanion{
                    .id = QStringLiteral("r%1").arg(i),
                    .plantingId = QStringLiteral("t%1").arg(i, 2, 10, QChar(u'0')),
                    .year = 2025,
                    .rating = PerformanceRating(i % 3)});
        }
    });
    for (CropSort sort : {CropSort::name, CropSort::startDate, CropSort::duration, CropSort::rating})
        for (int window : {1, 4, 100}) {
            const CropRowsQuery query{.year = 2025, .sort = sort};
            const QStringList got = ids(rows(query, window));
            // The single large read is the reference. Smaller windows must give the same ids in
            // the same order, so a row skipped or repeated at a tie shows up as a difference.
            EXPECT_EQ(got, ids(rows(query, 100))) << int(sort) << " " << window;
            // The set drops repeats, so 23 means that each planting was met. This also covers the
            // reference read itself, which the comparison above cannot judge.
            EXPECT_EQ(QSet<QString>(got.begin(), got.end()).size(), 23) << int(sort) << " " << window;
        }
    // Six rows in windows of 2 end exactly on a boundary, so the last read is empty and must end
    // the loop cleanly.
    const auto deaths = rows({.year = 2025, .deathsOnly = true}, 2);
    EXPECT_EQ(deaths.size(), 6u);
    for (std::size_t i = 1; i < deaths.size(); ++i)
        EXPECT_LE(deaths[i - 1].planting.startedDate, deaths[i].planting.startedDate);
}

TEST_F(CropIntelligenceServiceTest, OnlyHerbaceousCropsAreChartedAndDeathsLeaveOutHarvests) {
    addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    addPlantCrop(db(),
                 {.id = QStringLiteral("fig"), .name = QStringLiteral("Fig"), .habit = GrowthHabit::tree});
    // Plantings are archived two months after their start and have no place. The day serves both
    // dates, which keeps their order the same as that of the calls.
    const auto add = [&](const char* id, const char* variety, int day, std::optional<ArchivedReason> reason) {
        db().plantings().insert(PlantingsCompanion{.id = QString::fromLatin1(id),
                                                   .varietyId = QString::fromLatin1(variety),
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = at(2025, 3, day),
                                                   .status = PlantingStatus::archived,
                                                   .archivedAt = at(2025, 5, day),
                                                   .archivedReason = reason});
    };
    // Three archived plantings for three outcomes: a harvest is charted but no death, a missing
    // reason is both charted and a death, and a fig killed by cold is a death but not charted,
    // being a tree.
    add("harvested", "bean-unspec", 1, ArchivedReason::harvestedOut);
    add("gone", "bean-unspec", 2, std::nullopt);
    add("fig", "fig-unspec", 3, ArchivedReason::killedByCold);
    // Still growing and a tree, so it adds to neither the charted nor the archived nor the deaths.
    addPlanting(QStringLiteral("tree"), QStringLiteral("fig-unspec"), at(2025, 3, 4));
    const CropIntelligenceData data = build(2025);
    EXPECT_EQ(data.counts.charted, 2);
    EXPECT_EQ(data.counts.deaths, 2);
    EXPECT_EQ(data.counts.archived, 3);
    // The deaths list agrees with the count of 2 and follows the start dates. The habit does not
    // matter here, only in the chart.
    EXPECT_EQ(ids(rows({.year = 2025, .deathsOnly = true})), (QStringList{"gone", "fig"}));
}

// The year's counts are kept beside the file between openings: a crop changing its habit, a variety
// moving to another crop, going or coming back are seen at the next opening as at the first.
TEST_F(CropIntelligenceServiceTest, TheCountsFollowTheCropsAndVarietiesAsTheyChange) {
    addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    addPlantCrop(db(),
                 {.id = QStringLiteral("fig"), .name = QStringLiteral("Fig"), .habit = GrowthHabit::tree});
    addPlanting(QStringLiteral("bean"), QStringLiteral("bean-unspec"), at(2025, 3, 1));
    db().plantings().insert(PlantingsCompanion{.id = QStringLiteral("fig"),
                                               .varietyId = QStringLiteral("fig-unspec"),
                                               .startedMethod = StartedMethod::directSow,
                                               .startedDate = at(2025, 3, 2),
                                               .status = PlantingStatus::archived,
                                               .archivedAt = at(2025, 5, 2),
                                               .archivedReason = ArchivedReason::killedByCold});
    // Writes the habit straight into the crops table, touching no planting. Counts that were
    // renewed only when a planting changes would miss it.
    const auto habit = [&](const char* crop, GrowthHabit h) {
        db().execute(QStringLiteral("UPDATE crops SET habit = ? WHERE id = ?"),
                     {enumName(h), QString::fromLatin1(crop)});
    };
    // closedInMay is the chart's tally for May, and the fig's planting, archived on 2 May, is the
    // only one that can be in it.
    struct Step {
        const char* what;
        std::function<void()> change;
        int inGround, charted, deaths, closedInMay;
    };
    // At first the fig is a death but not charted, so May shows none closed; once it is herbaceous
    // it enters the chart and May shows one. Making the bean a shrub takes it out again, so
    // charted goes back to 1 while the fig stays.
    const Step steps[] = {
        {"at first", [] {}, 2, 1, 1, 0},
        {"the fig made herbaceous", [&] { habit("fig", GrowthHabit::herbaceous); }, 2, 2, 1, 1},
        {"the bean made a shrub", [&] { habit("bean", GrowthHabit::shrub); }, 2, 1, 1, 1},
        {"the bean's variety moved to the fig",
         [&] {
             // The bean's planting now belongs to a herbaceous crop through its variety and is
             // charted again, although the bean crop itself is still a shrub.
             db().execute(QStringLiteral("UPDATE varieties SET crop_id = 'fig' WHERE id = 'bean-unspec'"));
         },
         2, 2, 1, 1},
        {"the fig's variety gone",
         [&] {
             db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
             // Only the bean's planting remains, since its variety is a different one of the same
             // crop. The fig's planting row is still there but has no variety, so it leaves all
             // four figures.
             db().execute(QStringLiteral("DELETE FROM varieties WHERE id = 'fig-unspec'"));
             db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
         },
         1, 1, 0, 0},
        {"the fig's variety back",
         [&] {
             // Restored under the same id, the variety reconnects the planting that was left
             // behind, and the figures return to what they were.
             addPlantVariety(db(), QStringLiteral("fig-unspec"), QStringLiteral("fig"),
                             QStringLiteral("Fig"));
         },
         2, 2, 1, 1},
        {"the fig crop gone",
         [&] {
             db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
             // Both varieties belong to the fig by now, so losing the crop leaves both plantings
             // without one and everything drops to zero.
             db().execute(QStringLiteral("DELETE FROM crops WHERE id = 'fig'"));
             db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
         },
         0, 0, 0, 0},
    };
    for (const Step& step : steps) {
        step.change();
        const CropIntelligenceData data = build(2025);
        EXPECT_EQ(data.counts.inGround, step.inGround) << step.what;
        EXPECT_EQ(data.counts.charted, step.charted) << step.what;
        EXPECT_EQ(data.counts.deaths, step.deaths) << step.what;
        EXPECT_EQ(data.months[4].closed, step.closedInMay) << step.what;
    }
}

// The status chart's months: each counts the herbaceous plantings started by its last second (on
// the local clock) or by now, whichever comes first, and those archived by then.
class CropMonthTallies : public CropIntelligenceServiceTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(CropMonthTallies, EachMonthCountsItsPlantingsAtItsEnd) {
    // Must come before any date is made: the QDateTime values below are in local time, and what
    // they mean depends on the zone in force.
    test::LocalZone zone(GetParam());
    addPlantCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .habit = GrowthHabit::herbaceous});
    // Noon in the local zone, well away from midnight, so each date stays on its own day.
    const auto local = [](int m, int d) { return QDateTime(QDate(2025, m, d), QTime(12, 0)); };
    // The archived flag is passed separately from the end time because one case is archived
    // without a time.
    const auto add = [&](const char* id, const QDateTime& start, std::optional<QDateTime> end,
                         std::optional<ArchivedReason> reason, bool archived) {
        db().plantings().insert(
            PlantingsCompanion{.id = QString::fromLatin1(id),
                               .varietyId = QStringLiteral("bean-unspec"),
                               .startedMethod = StartedMethod::directSow,
                               .startedDate = start,
                               .status = archived ? PlantingStatus::archived : PlantingStatus::active,
                               .archivedAt = end,
                               .archivedReason = reason});
    };
    add("growing", local(3, 10), std::nullopt, std::nullopt, false);
    add("harvested", local(3, 1), local(5, 15), ArchivedReason::harvestedOut, true);
    // No reason: died.
    add("died", local(4, 1), local(6, 5), std::nullopt, true);
    // No archive time: growing in every month.
    add("undated", local(4, 2), std::nullopt, ArchivedReason::died, true);
    // Sold after now, started after now: the current month is measured up to now.
    add("sold", local(4, 3), local(7, 25), ArchivedReason::sold, true);
    // Started on 21 July, one day after the "now" used below, so it is missing from July and from
    // August too.
    add("late", local(7, 21), std::nullopt, std::nullopt, false);
    // Not herbaceous: not counted.
    addPlanting(QStringLiteral("tomato"), QStringLiteral("brandywine"), local(3, 2));
    // Calls the service directly to pass its own "now", 20 July at noon; the fixture's helper
    // would use the clock, which stands at the end of December.
    const CropIntelligenceData data = CropIntelligenceService(db()).build(2025, std::nullopt, local(7, 20));
    // March has growing and harvested. April adds died, undated and sold, which makes 5. harvested
    // closes in May and died in June, but only the first counts as harvested. July and August
    // repeat June, because both are measured at 20 July, before the sale on the 25th.
    const struct {
        int month, counted, closed, harvested;
    } want[] = {{2, 0, 0, 0}, {3, 2, 0, 0}, {4, 5, 0, 0}, {5, 5, 1, 1},
                {6, 5, 2, 1}, {7, 5, 2, 1}, {8, 5, 2, 1}};
    for (const auto& w : want) {
        const CropMonthTally& got = data.months[std::size_t(w.month - 1)];
        EXPECT_EQ(got.counted, w.counted) << w.month;
        EXPECT_EQ(got.closed, w.closed) << w.month;
        EXPECT_EQ(got.harvested, w.harvested) << w.month;
    }
}

// Runs the test once for each zone in the shared table and names each run by its zone, so a
// failure shows which one it was.
INSTANTIATE_TEST_SUITE_P(Zones, CropMonthTallies, ::testing::ValuesIn(test::kZoneTable), test::zoneTestName);

TEST(PlantingWithContextTest, AliveUnlessArchivedForADeathOrNoReason) {
    struct Case {
        PlantingStatus status;
        std::optional<ArchivedReason> reason;
        bool alive;
    };
    using A = ArchivedReason;
    // An archived planting counts as alive when it was harvested, moved or handed on. Died, killed
    // by cold, processed and no reason at all count as not alive; the missing reason is the one to
    // watch, as it is treated like a death.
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
        // Made by hand with just the two fields that matter, since the answer needs nothing from
        // the database.
        PlantingWithContext row;
        row.planting.status = c.status;
        row.planting.archivedReason = c.reason;
        EXPECT_EQ(row.isAlive(), c.alive) << enumName(c.status).toStdString();
    }
}

// The season runs from the month before the window's start to the month after its end and never
// leaves the calendar year.
TEST(CropIntelligenceSeasonTest, AMonthEitherSideOfTheWindowWithinTheYear) {
    struct Case {
        std::optional<SeasonDates> window;
        int first, last;
    };
    // May to September widens to 4 through 10. January to December would widen to 0 and 13 and is
    // held at 1 and 12. Without a window the whole year is shown.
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
