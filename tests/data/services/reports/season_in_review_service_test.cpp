/*
 * Checks the yearly review against a temporary database: rows go in through the fixture's helpers
 * or raw SQL, one year is built, and its summaries are compared with figures worked out by hand.
 * The property zone and the fixed clock are shared static state that the fixture sets and
 * restores. Many tests build, write and build again on top of the rows from earlier steps, so that
 * sums kept from one review have to follow later writes. Where a tie is expected, the order of
 * dates, ids and inserts decides the outcome and must not be changed casually.
 */
#include "data/services/reports/season_in_review_service.h"

#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/all_tables.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/livestock_rows.h"
#include "support/plant_rows.h"
#include "support/poultry_rows.h"
#include "support/reminder_rows.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vd {
namespace {

using namespace vd::test;

class SeasonInReviewServiceTest : public ::testing::Test {
protected:
    SeasonInReviewServiceTest() {
        // The zone has to be set before the clock, because at() converts its wall time in the
        // property zone. The fixed date in June 2026 makes 2025 a finished year, so its daily
        // averages do not depend on when the tests run.
        PropertyTimeZone::set(QStringLiteral("America/Los_Angeles"));
        Clock::setFixed(at(2026, 6, 1));
        // The flock, crop and variety exist in every test but do not make a summary by themselves:
        // without egg logs there is no flock summary, and without plantings no garden.
        addFlock(db(), QStringLiteral("f1"), QStringLiteral("Layers"), std::nullopt);
        addPlantCrop(db(), {.id = QStringLiteral("tomato"), .name = QStringLiteral("Tomato")});
        addPlantVariety(db(), QStringLiteral("cherokee"), QStringLiteral("tomato"),
                        QStringLiteral("Cherokee Purple"));
    }
    ~SeasonInReviewServiceTest() override {
        PropertyTimeZone::clear();
        Clock::reset();
    }

    GardenDatabase& db() { return m_temp.db(); }
    // A new service is made for every call. Whatever one review leaves for the next must therefore
    // live with the database, not in the service object, and this is what the tests with later
    // writes exercise.
    SeasonInReviewData build(int year) { return SeasonInReviewService(db()).build(year); }

    // Noon is the default because in the fixture's zone it falls on the same date in UTC, so a
    // test that does not care about day boundaries is not affected by them. Tests about boundaries
    // pass the hour and minute.
    static QDateTime at(int y, int m, int d, int hour = 12, int minute = 0) {
        return propertyDateTime(QDate(y, m, d), QTime(hour, minute));
    }

    // A hen with a log of her own on 1 April 2025 and one with none, both in the flock.
    void henWithHerOwnLogAndIdleHen() {
        // Both hens belong to the same flock, but only the first is named on an egg log. Flock
        // totals cannot tell them apart; only a count that goes by the bird on the log can.
        addBird(db(), QStringLiteral("hen"), QStringLiteral("f1"));
        addBird(db(), QStringLiteral("idle"), QStringLiteral("f1"));
        addEggs(db(), {.id = QStringLiteral("e1"),
                       .flockId = QStringLiteral("f1"),
                       .day = QDate(2025, 4, 1),
                       .birdId = QStringLiteral("hen")});
    }

    void journal(const QString& id, const QDateTime& when, const QString& body = QStringLiteral("note"),
                 std::optional<QString> type = std::nullopt, std::optional<QString> linked = std::nullopt) {
        // The link is a type and an id side by side, with no foreign key to the linked table: the
        // tests link to a hive "x" and a planting "nothing" that were never inserted, while
        // foreign keys are on.
        db().journalEntries().insert(JournalEntriesCompanion{
            .id = id, .entryDate = when, .body = body, .linkedEntityType = type, .linkedEntityId = linked});
    }
    void planting(const QString& id, const QDateTime& started, PlantingStatus status = PlantingStatus::active,
                  std::optional<QDateTime> archivedAt = std::nullopt,
                  std::optional<ArchivedReason> reason = std::nullopt,
                  std::optional<PerformanceRating> rating = std::nullopt,
                  const QString& variety = QStringLiteral("cherokee")) {
        // Status, archive time and reason are stored exactly as passed, which lets a test write an
        // archived planting without a time. The rating here is the planting's own; a rating for a
        // single year goes into another table and is inserted by the tests themselves.
        db().plantings().insert(PlantingsCompanion{.id = id,
                                                   .varietyId = variety,
                                                   .startedMethod = StartedMethod::directSow,
                                                   .startedDate = started,
                                                   .status = status,
                                                   .archivedAt = archivedAt,
                                                   .archivedReason = reason,
                                                   .performanceRating = rating});
    }
    void harvest(const QString& id, std::optional<QString> hive, double weight, HoneyUnit unit,
                 std::optional<FloralClass> floral = std::nullopt,
                 std::optional<QString> source = std::nullopt, const QDateTime& when = at(2025, 7, 1)) {
        // No hive means that the honey was logged for the apiary as a whole. Moisture stays unset
        // here, so a test that needs it writes its own row.
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = id,
                                                           .hiveId = hive,
                                                           .harvestedAt = when,
                                                           .weight = weight,
                                                           .unit = unit,
                                                           .floralClass = floral,
                                                           .monofloralSource = source});
    }
    void sample(const QString& id, const QDateTime& when, std::optional<double> tempF,
                std::optional<double> rain = std::nullopt) {
        // The rain value is the "today" reading at the time of the sample, a running figure for
        // the day. Several samples of one day therefore must not be added together.
        db().weatherSamples().insert(
            WeatherSamplesCompanion{.id = id, .sampledAt = when, .tempF = tempF, .precipTodayIn = rain});
    }
    void frost(const QDate& spring, const QDate& fall) {
        // The stored season length is deliberately 0. A review that reports 187 days must have
        // derived them from the two frost dates and not copied the column.
        db().frostDates().insert(FrostDatesCompanion{.id = QStringLiteral("frost"),
                                                     .latitude = -33.9,
                                                     .longitude = 18.4,
                                                     .lastSpringFrostAvg = dateOnly(spring),
                                                     .firstFallFrostAvg = dateOnly(fall),
                                                     .growingSeasonDays = 0,
                                                     .source = QStringLiteral("test"),
                                                     .calculatedAt = at(2025, 1, 1)});
    }

    // Rows whose parent is gone (a deleted variety, a treatment type not in the catalogue).
    void withoutForeignKeys(const std::function<void()>& write) {
        db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
        write();
        db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    void treatment(const QString& id, EntityType target, const QDateTime& when) {
        // Neither the target "x" nor the treatment type "ox" has a row, so the insert needs the
        // foreign keys off. Only the target type and the time matter to the counts.
        withoutForeignKeys([&] {
            db().treatments().insert(TreatmentsCompanion{.id = id,
                                                         .targetType = target,
                                                         .targetId = QStringLiteral("x"),
                                                         .treatmentTypeId = QStringLiteral("ox"),
                                                         .appliedAt = when});
        });
    }

    TempDatabase m_temp;
};

TEST_F(SeasonInReviewServiceTest, AYearWithoutRecordsGivesEmptySummariesAndZeroCounts) {
    // One hive and one animal are present today, though nothing was recorded for 2019. Their
    // summaries describe the stock as it is now and so exist for any year, while garden and flock
    // need records that fall in the year.
    addHive(db(), QStringLiteral("h1"), QStringLiteral("North"), std::nullopt);
    addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat});
    const SeasonInReviewData data = build(2019);
    EXPECT_EQ(data.year, 2019);
    EXPECT_EQ(data.units, Units::imperial);
    EXPECT_FALSE(data.garden);
    EXPECT_FALSE(data.flock);
    ASSERT_TRUE(data.bees);
    EXPECT_EQ(data.bees->activeHives, 1);
    EXPECT_EQ(data.bees->totalHoneyLb, 0.0);
    // No harvest means no best hive at all, even though there is a hive that could have been named
    // with zero pounds.
    EXPECT_FALSE(data.bees->bestHiveName);
    EXPECT_EQ(data.bees->bestHiveLb, 0.0);
    ASSERT_TRUE(data.livestock);
    EXPECT_EQ(data.livestock->countByKind.size(), 1u);
    EXPECT_TRUE(data.weather.isEmpty());
    EXPECT_EQ(data.weather.wettestMonthRainIn, 0.0);
    EXPECT_EQ(data.journal.totalEntries, 0);
    EXPECT_TRUE(data.journal.entriesByDay.isEmpty());
    EXPECT_EQ(data.journal.mostNotedCount, 0);
    EXPECT_FALSE(data.journal.mostNotedLabel);
    EXPECT_FALSE(data.journal.excerpt);
    EXPECT_EQ(
        data.atAGlance.journalEntries + data.atAGlance.treatmentsApplied + data.atAGlance.tasksCompleted, 0);

    // Without hives or animals those summaries go too.
    TempDatabase bare;
    // A second database without any rows shows that the bees and livestock summaries came from the
    // hive and the animal, not from the year.
    const SeasonInReviewData none = SeasonInReviewService(bare.db()).build(2019);
    EXPECT_FALSE(none.bees);
    EXPECT_FALSE(none.livestock);
}

TEST_F(SeasonInReviewServiceTest, TheExcerptIsCutAfter120Characters) {
    const struct {
        int length;
        int expectedLength;
        bool ellipsis;
    } cases[] = {{120, 120, false}, {121, 121, true}, {5, 5, false}};
    for (const auto& c : cases) {
        // At 120 characters the text is kept whole. At 121 it is cut to 120 and the ellipsis is
        // added, which again makes 121, so the length alone would not reveal the cut and the last
        // character is checked too.
        const auto got = SeasonInReviewService::excerptOf(QString(c.length, u'a'));
        ASSERT_TRUE(got) << c.length;
        EXPECT_EQ(got->size(), c.expectedLength) << c.length;
        EXPECT_EQ(got->endsWith(QChar(0x2026)), c.ellipsis) << c.length;
    }
    // A body with nothing in it gives no excerpt, which differs from an excerpt that is present
    // but empty.
    EXPECT_FALSE(SeasonInReviewService::excerptOf(QString()));
}

TEST_F(SeasonInReviewServiceTest, TheMostNotedEntityTiesToTheOneWhoseNewestEntryIsOlder) {
    planting(QStringLiteral("p1"), at(2025, 3, 1));
    planting(QStringLiteral("p2"), at(2025, 3, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             std::nullopt, QStringLiteral("tomato-unspec"));
    // From here on the name planting is the entity type's text and hides the fixture's helper of
    // the same name. Both plantings have to be inserted before this line.
    const QString planting = QStringLiteral("planting");
    journal(QStringLiteral("a1"), at(2025, 5, 1), QStringLiteral("older p2"), planting, QStringLiteral("p2"));
    journal(QStringLiteral("a2"), at(2025, 5, 2), QStringLiteral("newest p2"), planting,
            QStringLiteral("p2"));
    journal(QStringLiteral("b1"), at(2025, 6, 1), QStringLiteral("older p1"), planting, QStringLiteral("p1"));
    journal(QStringLiteral("b2"), at(2025, 6, 2), QStringLiteral("newest p1"), planting,
            QStringLiteral("p1"));
    // An entry without a link counts towards the total of five and towards its day, but belongs to
    // no entity. With b2 it makes two entries on 2 June.
    journal(QStringLiteral("c1"), at(2025, 6, 2), QStringLiteral("loose"));
    const JournalSummary j = build(2025).journal;
    EXPECT_EQ(j.totalEntries, 5);
    EXPECT_EQ(j.mostNotedCount, 2);
    // p2's newest entry is the older one: it wins, and its variety "Unspecified" names the crop alone.
    EXPECT_EQ(j.mostNotedLabel.value_or(QString()), QStringLiteral("Tomato"));
    EXPECT_EQ(j.excerpt.value_or(QString()), QStringLiteral("newest p2"));
    EXPECT_EQ(j.entriesByDay.value(QStringLiteral("2025-06-02")), 2);
    EXPECT_EQ(j.entriesByDay.value(QStringLiteral("2025-05-01")), 1);

    // After later writes: newest entries of one time tie to the one written first, then a count.
    const auto secs = [&](int m, int d) { return QString::number(at(2025, m, d).toSecsSinceEpoch()); };
    // The steps build on one another. Both plantings keep two entries until the last step, so
    // label and excerpt show how the tie is broken each time. Only the days listed in a step are
    // checked, and a day whose entries have moved away must read as 0.
    const struct {
        const char* name;
        std::function<void()> write;
        const char* label;
        const char* excerpt;
        int count;
        std::vector<std::pair<const char*, int>> days;
    } steps[] = {
        {"p1's entries moved to p2's times",
         [&] {
             // With b1 and b2 on p2's dates, both plantings have their newest entry at noon on 2
             // May. Time no longer decides, and a2 wins because it was written before b2.
             db().execute(QStringLiteral("UPDATE journal_entries SET entry_date = %1 WHERE id = 'b1'")
                              .arg(secs(5, 1)));
             db().execute(QStringLiteral("UPDATE journal_entries SET entry_date = %1 WHERE id = 'b2'")
                              .arg(secs(5, 2)));
         },
         "Tomato",
         "newest p2",
         2,
         {{"2025-05-01", 2}, {"2025-05-02", 2}, {"2025-06-01", 0}, {"2025-06-02", 1}}},
        {"p2's newest written again after p1's",
         [&] {
             // Deleting a2 and inserting it again keeps its id and time but makes it the later
             // written row. Now b2 is the first written of the two newest entries, so the tie
             // passes to p1.
             db().execute(QStringLiteral("DELETE FROM journal_entries WHERE id = 'a2'"));
             journal(QStringLiteral("a2"), at(2025, 5, 2), QStringLiteral("newest p2 again"), planting,
                     QStringLiteral("p2"));
         },
         "Cherokee Purple Tomato",
         "newest p1",
         2,
         {{"2025-05-02", 2}}},
        {"one more for p2, older than the rest",
         [&] {
             // A third entry gives p2 the larger count, which ends the tie. The entry is older
             // than the others, so the excerpt still comes from the newest one and not from the
             // row written last.
             journal(QStringLiteral("a3"), at(2025, 4, 1), QStringLiteral("first p2"), planting,
                     QStringLiteral("p2"));
         },
         "Tomato",
         "newest p2 again",
         3,
         {{"2025-04-01", 1}, {"2025-05-02", 2}}},
    };
    for (const auto& step : steps) {
        step.write();
        const JournalSummary next = build(2025).journal;
        EXPECT_EQ(next.mostNotedLabel.value_or(QString()), QString::fromLatin1(step.label)) << step.name;
        EXPECT_EQ(next.excerpt.value_or(QString()), QString::fromLatin1(step.excerpt)) << step.name;
        EXPECT_EQ(next.mostNotedCount, step.count) << step.name;
        for (const auto& [day, n] : step.days)
            EXPECT_EQ(next.entriesByDay.value(QString::fromLatin1(day)), n) << step.name << ' ' << day;
    }
}

TEST_F(SeasonInReviewServiceTest, AMostNotedHiveOrMissingPlantingHasNoLabel) {
    // The id "x" has no hive behind it, yet the entity is still counted and its newest body
    // becomes the excerpt. Only the label is missing, so a reader of the summary cannot take a
    // count as proof of a label.
    journal(QStringLiteral("h1"), at(2025, 5, 1), QStringLiteral("bees"), QStringLiteral("hive"),
            QStringLiteral("x"));
    journal(QStringLiteral("h2"), at(2025, 5, 2), QStringLiteral("more bees"), QStringLiteral("hive"),
            QStringLiteral("x"));
    const JournalSummary hive = build(2025).journal;
    EXPECT_EQ(hive.mostNotedCount, 2);
    EXPECT_EQ(hive.excerpt.value_or(QString()), QStringLiteral("more bees"));
    EXPECT_FALSE(hive.mostNotedLabel);

    // This entry goes into 2024, where it is the only one. In 2025 its count of one would lose to
    // the two hive entries and the missing planting would not be reached.
    journal(QStringLiteral("g1"), at(2024, 5, 1), QStringLiteral("gone"), QStringLiteral("planting"),
            QStringLiteral("nothing"));
    const JournalSummary gone = build(2024).journal;
    EXPECT_EQ(gone.mostNotedCount, 1);
    EXPECT_FALSE(gone.mostNotedLabel);
}

TEST_F(SeasonInReviewServiceTest, WeatherHighlightsTakeTheFirstExtremeAndTheLaterWettestMonth) {
    // The two samples of 98 degrees tie, and the earlier one supplies the time of the hottest day.
    // Rain ties go the other way: January and March both reach 0.5 in, and the later month is
    // reported.
    sample(QStringLiteral("s1"), at(2025, 7, 1, 14), 98.0);
    sample(QStringLiteral("s2"), at(2025, 8, 1, 14), 98.0);
    sample(QStringLiteral("s3"), at(2025, 1, 5, 6), 12.0);
    sample(QStringLiteral("s4"), at(2025, 1, 6, 6), std::nullopt, 0.5);
    // A day keeps its largest "today" reading.
    sample(QStringLiteral("s5"), at(2025, 3, 2, 8), 40.0, 0.2);
    // The two readings of 2 March count as 0.5 in, the larger one. Added together they would give
    // 0.7, and March would win without a tie and with the wrong amount.
    sample(QStringLiteral("s6"), at(2025, 3, 2, 20), 40.0, 0.5);
    const WeatherHighlights w = build(2025).weather;
    EXPECT_EQ(w.hottestF.value_or(0), 98.0);
    EXPECT_EQ(w.hottestAt, at(2025, 7, 1, 14));
    EXPECT_EQ(w.coldestF.value_or(0), 12.0);
    EXPECT_EQ(w.wettestMonth.value_or(0), 3);
    EXPECT_DOUBLE_EQ(w.wettestMonthRainIn, 0.5);
    EXPECT_FALSE(w.growingSeasonDays);

    // A reading of zero is a record of no rain, so a year with nothing else has no wettest month.
    // It is not reported as March with 0 in.
    sample(QStringLiteral("z1"), at(2023, 3, 2, 8), 40.0, 0.0);
    EXPECT_FALSE(build(2023).weather.wettestMonth);

    // Later samples of one time, hotter, colder and wetter than the year's, and an earlier one as hot.
    sample(QStringLiteral("t1"), at(2025, 9, 1, 14), 99.0, 0.1);
    sample(QStringLiteral("t2"), at(2025, 9, 1, 14), 101.0, 0.9);
    sample(QStringLiteral("t3"), at(2025, 9, 1, 14), 11.0);
    const WeatherHighlights later = build(2025).weather;
    EXPECT_EQ(later.hottestF.value_or(0), 101.0);
    EXPECT_EQ(later.hottestAt, at(2025, 9, 1, 14));
    EXPECT_EQ(later.coldestF.value_or(0), 11.0);
    EXPECT_EQ(later.coldestAt, at(2025, 9, 1, 14));
    EXPECT_EQ(later.wettestMonth.value_or(0), 9);
    EXPECT_DOUBLE_EQ(later.wettestMonthRainIn, 0.9);
    // This sample is written last but lies before the other one of 101 degrees. The hottest time
    // moves back to June, so ties follow the time of the sample and not the order of writing.
    sample(QStringLiteral("t4"), at(2025, 6, 1, 14), 101.0);
    EXPECT_EQ(build(2025).weather.hottestAt, at(2025, 6, 1, 14));
}

TEST_F(SeasonInReviewServiceTest, RainDaysAreThePropertysDatesAcrossTheClockChanges) {
    // March gets 0.7 in on the day its clocks change. November has to beat it with the sum of its
    // days, not with one reading taken out of place.
    sample(QStringLiteral("m1"), at(2025, 3, 9, 12), 50.0, 0.7);
    // The evening of 1 November is the 2nd in UTC; the last hour of the 2nd (after the clock
    // went back) is the 3rd under the summer offset.
    sample(QStringLiteral("n1"), at(2025, 11, 1, 17, 30), 61.0, 0.6);
    sample(QStringLiteral("n2"), at(2025, 11, 2, 10), 58.0, 1.0);
    sample(QStringLiteral("n3"), at(2025, 11, 2, 23, 30), 49.0, 1.5);
    sample(QStringLiteral("n4"), at(2025, 11, 3, 0, 30), 48.0, 0.3);
    const WeatherHighlights w = build(2025).weather;
    EXPECT_EQ(w.wettestMonth.value_or(0), 11);
    // The three November days count 0.6, the larger of 1.0 and 1.5, and 0.3, together 2.4 in.
    // Grouping by UTC date would give 1.0 + 1.5 = 2.5, and keeping the summer offset would give
    // 0.6 + 1.0 + 1.5 = 3.1, so the sum tells the wrong calendars apart.
    EXPECT_NEAR(w.wettestMonthRainIn, 0.6 + 1.5 + 0.3, 1e-9);
    EXPECT_EQ(w.hottestF.value_or(0), 61.0);
    EXPECT_EQ(w.hottestAt, at(2025, 11, 1, 17, 30));
    EXPECT_EQ(w.coldestF.value_or(0), 48.0);
    EXPECT_EQ(w.coldestAt, at(2025, 11, 3, 0, 30));
}

TEST_F(SeasonInReviewServiceTest, TheGrowingSeasonCrossesTheNewYearSouthOfTheEquator) {
    // When the autumn frost date lies before the spring one, the season runs into the next year.
    // From 20 April to 15 October are 178 days, and the rest of a 365-day year is the expected
    // 187. The last case counts 217 calendar days although two of them are not 24 hours long.
    const struct {
        QDate spring, fall;
        int days;
    } cases[] = {
        {QDate(2025, 4, 15), QDate(2025, 10, 15), 183},
        {QDate(2025, 10, 15), QDate(2025, 4, 20), 187},
        {QDate(2025, 3, 27), QDate(2025, 10, 30), 217}, // over the spring and autumn clock changes
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeasonInReviewService::growingSeasonDays(c.spring, c.fall), c.days)
            << qPrintable(c.spring.toString());
    frost(QDate(2025, 10, 15), QDate(2025, 4, 20));
    EXPECT_EQ(build(2025).weather.growingSeasonDays.value_or(0), 187);
}

TEST_F(SeasonInReviewServiceTest, LivestockCountsHeadsMilkAndOffspring) {
    // Heads are counted, not rows: one goat and a group of three make 4. The archived cow still
    // counts, and the kinds appear in the order in which they are first met, goat before cow.
    addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat});
    addAnimal(db(), {.id = "c1", .kind = LivestockKind::cow, .status = LivestockStatus::archived});
    addAnimal(db(), {.id = "g2", .kind = LivestockKind::goat, .groupSize = 3});
    addAnimalEvent(db(), {.id = "b1",
                          .animal = "g1",
                          .type = LivestockEventType::gaveBirth,
                          .at = at(2025, 3, 1),
                          .value = 2.9});
    addAnimalEvent(db(),
                   {.id = "b2", .animal = "g1", .type = LivestockEventType::gaveBirth, .at = at(2025, 4, 1)});
    // Four quarts are one gallon. The next log has no unit and is taken as gallons, so the total
    // is 1.0 + 1.5 = 2.5.
    addAnimalEvent(db(), {.id = "m1",
                          .animal = "c1",
                          .type = LivestockEventType::milkLogged,
                          .at = at(2025, 4, 1),
                          .value = 4.0,
                          .unit = QStringLiteral("qt")});
    addAnimalEvent(db(), {.id = "m2",
                          .animal = "c1",
                          .type = LivestockEventType::milkLogged,
                          .at = at(2025, 4, 2),
                          .value = 1.5});
    addAnimalEvent(
        db(), {.id = "old", .animal = "g1", .type = LivestockEventType::gaveBirth, .at = at(2024, 4, 1)});
    const LivestockSummary l = *build(2025).livestock;
    // The size is asserted before the elements are read, because indexing past the end of a
    // shorter vector would be undefined.
    ASSERT_EQ(l.countByKind.size(), 2u);
    EXPECT_EQ(l.countByKind[0], std::pair(LivestockKind::goat, 4));
    EXPECT_EQ(l.countByKind[1], std::pair(LivestockKind::cow, 1));
    EXPECT_EQ(l.offspringBorn, 3);
    EXPECT_DOUBLE_EQ(l.milkGallons, 2.5);

    // The next review counts the animals and their events as they are after later writes.
    using Kinds = std::vector<std::pair<LivestockKind, int>>;
    // Each step runs on the rows left by the one before, and every figure is checked each time,
    // including those the write should not touch. Kinds is a vector, so the order of the kinds is
    // compared as well as their counts.
    const struct {
        const char* name;
        QString write;
        // The goats go from 4 to 7 with a second group of three, then to 5 when the first group
        // shrinks to one. Removing g1 takes its remaining birth along and leaves the cow as the
        // first animal met, so the order of the kinds turns round.
        Kinds kinds;
        int offspring;
        double milk;
    } steps[] = {
        {"an animal of a size met before added",
         QStringLiteral("INSERT INTO livestock (id, name, kind, group_size, status, acquired_date, "
                        "created_at, updated_at) "
                        "SELECT 'g3', name, kind, 3, status, acquired_date, created_at, updated_at FROM "
                        "livestock WHERE id = 'g2'"),
         Kinds{{LivestockKind::goat, 7}, {LivestockKind::cow, 1}}, 3, 2.5},
        {"a group made smaller", QStringLiteral("UPDATE livestock SET group_size = 1 WHERE id = 'g2'"),
         Kinds{{LivestockKind::goat, 5}, {LivestockKind::cow, 1}}, 3, 2.5},
        {"a birth moved to the year before",
         QStringLiteral("UPDATE livestock_events SET occurred_at = %1 WHERE id = 'b1'")
             .arg(at(2024, 3, 1).toSecsSinceEpoch()),
         Kinds{{LivestockKind::goat, 5}, {LivestockKind::cow, 1}}, 1, 2.5},
        {"milk of another animal, after the cow's",
         QStringLiteral(
             "INSERT INTO livestock_events (id, livestock_id, event_type, occurred_at, value, unit, "
             "created_at, updated_at) SELECT 'm3', 'g3', event_type, occurred_at, 2.0, 'qt', created_at, "
             "updated_at FROM livestock_events WHERE id = 'm1'"),
         Kinds{{LivestockKind::goat, 5}, {LivestockKind::cow, 1}}, 1, 3.0},
        {"the first goat removed, the cow now met first",
         QStringLiteral("DELETE FROM livestock WHERE id = 'g1'"),
         Kinds{{LivestockKind::cow, 1}, {LivestockKind::goat, 4}}, 0, 3.0},
        {"the later goats made sheep", QStringLiteral("UPDATE livestock SET kind = 'sheep' WHERE id = 'g3'"),
         Kinds{{LivestockKind::cow, 1}, {LivestockKind::goat, 1}, {LivestockKind::sheep, 3}}, 0, 3.0},
        {"the last goat written again as a pair of cows",
         QStringLiteral("REPLACE INTO livestock (rowid, id, name, kind, group_size, status, acquired_date, "
                        "created_at, updated_at) SELECT rowid, id, name, 'cow', 2, status, acquired_date, "
                        "created_at, updated_at FROM livestock WHERE id = 'g2'"),
         Kinds{{LivestockKind::cow, 3}, {LivestockKind::sheep, 3}}, 0, 3.0},
    };
    for (const auto& step : steps) {
        // The writes are plain SQL and bypass the table classes, so anything kept from the last
        // review has to notice them at the level of the database.
        db().execute(step.write);
        const LivestockSummary next = *build(2025).livestock;
        EXPECT_EQ(next.countByKind, step.kinds) << step.name;
        EXPECT_EQ(next.offspringBorn, step.offspring) << step.name;
        EXPECT_DOUBLE_EQ(next.milkGallons, step.milk) << step.name;
    }
    // Without any animal the summary is gone altogether; it does not stay behind with an empty
    // list.
    db().execute(QStringLiteral("DELETE FROM livestock"));
    EXPECT_FALSE(build(2025).livestock);
}

TEST_F(SeasonInReviewServiceTest, EggsPerDaySpreadOverTheDaysLoggedOfTheYearSoFar) {
    // The days of the running year go up to and including today: 31 + 28 + 10 = 69 on 10 March. A
    // year already over counts in full, 366 for the leap year 2024, and New Year's Day counts as
    // 1, so the average never divides by zero.
    const struct {
        int year;
        QDate today;
        int days;
    } cases[] = {
        {2025, QDate(2025, 3, 10), 69}, {2024, QDate(2025, 3, 10), 366},  {2023, QDate(2025, 3, 10), 365},
        {2025, QDate(2025, 1, 1), 1},   {2025, QDate(2025, 12, 31), 365},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeasonInReviewService::eggDays(c.year, c.today), c.days)
            << c.year << qPrintable(c.today.toString());
    // Logging that began in the year counts from its first day.
    EXPECT_EQ(SeasonInReviewService::eggDays(2025, QDate(2025, 3, 10), QDate(2025, 3, 4)), 7);
    EXPECT_EQ(SeasonInReviewService::eggDays(2025, QDate(2025, 3, 10), QDate(2024, 6, 1)), 69);
    EXPECT_EQ(SeasonInReviewService::eggDays(2024, QDate(2025, 3, 10), QDate(2024, 12, 31)), 1);

    // The clock is moved into March 2025 so that 2025 is the unfinished year. With the fixture's
    // date in 2026 the same logs would be spread up to 31 December.
    Clock::setFixed(at(2025, 3, 10, 9));
    addEggs(
        db(),
        {.id = QStringLiteral("e1"), .flockId = QStringLiteral("f1"), .day = QDate(2025, 1, 3), .count = 40});
    addEggs(
        db(),
        {.id = QStringLiteral("e2"), .flockId = QStringLiteral("f1"), .day = QDate(2025, 2, 3), .count = 29});
    const FlockSummary f = *build(2025).flock;
    EXPECT_EQ(f.totalEggs, 69);
    // From the first log on January 3rd: 67 days, not the year's 69.
    EXPECT_EQ(f.eggDays, 67);
    EXPECT_DOUBLE_EQ(f.eggsPerDay, 69.0 / 67.0);
    EXPECT_EQ(f.bestMonth.value_or(0), 1);

    // The first log is on 29 February, day 60 of the leap year, so 366 - 59 = 307 days are
    // counted. The second log has the stash flag set and still adds its 183 eggs to the total.
    addEggs(db(), {.id = QStringLiteral("l1"),
                   .flockId = QStringLiteral("f1"),
                   .day = QDate(2024, 2, 29),
                   .count = 183});
    addEggs(db(), {.id = QStringLiteral("l2"),
                   .flockId = QStringLiteral("f1"),
                   .day = QDate(2024, 3, 1),
                   .count = 183,
                   .stash = true});
    const FlockSummary leap = *build(2024).flock;
    EXPECT_EQ(leap.totalEggs, 366);
    EXPECT_EQ(leap.eggDays, 307);
    EXPECT_DOUBLE_EQ(leap.eggsPerDay, 366.0 / 307.0);
    // Logged since last year: the whole of this year so far counts.
    EXPECT_DOUBLE_EQ(build(2025).flock->eggsPerDay, 1.0);
    EXPECT_EQ(leap.bestMonth.value_or(0), 3); // a tie goes to the month met later
}

// The days either side of a month's turn and of the year's count in their own months and year,
// whichever side of UTC the property is, and on the computer's calendar without a property zone.
TEST_F(SeasonInReviewServiceTest, EggsCountInTheMonthOfTheirDayWhereverTheProperty) {
    // Kiritimati is fourteen hours ahead of UTC and Pago Pago eleven behind. A date turned into an
    // instant with the wrong zone would slip into the neighbouring day on one side or the other,
    // and the logs below lie on the days where such a slip changes the month or the year.
    for (const char* zone : {"America/Los_Angeles", "Pacific/Kiritimati", "Pacific/Pago_Pago", ""}) {
        if (*zone)
            PropertyTimeZone::set(QString::fromLatin1(zone));
        else
            PropertyTimeZone::clear();
        // The same ids are inserted for every zone, so the logs of the round before have to go
        // first.
        db().execute(QStringLiteral("DELETE FROM \"egg_logs\""));
        // The year holds 5 + 3 + 3 + 6 + 1 = 18 eggs. The logs on the days just outside carry 100
        // each, so a single one counted in the wrong year is unmistakable in the total and in the
        // best month.
        const struct {
            const char* id;
            QDate day;
            int count;
        } logs[] = {
            {"before", QDate(2024, 12, 31), 100}, {"jan", QDate(2025, 1, 31), 5},
            {"feb1", QDate(2025, 2, 1), 3},       {"feb28", QDate(2025, 2, 28), 3},
            {"mar", QDate(2025, 3, 1), 6},        {"dec", QDate(2025, 12, 31), 1},
            {"after", QDate(2026, 1, 1), 100},
        };
        for (const auto& l : logs)
            addEggs(db(), {.id = QString::fromLatin1(l.id),
                           .flockId = QStringLiteral("f1"),
                           .day = l.day,
                           .count = l.count});
        const FlockSummary f = *build(2025).flock;
        EXPECT_EQ(f.totalEggs, 18) << zone;
        EXPECT_EQ(f.bestMonth.value_or(0), 3) << zone; // February's six tie with March's, met later
        EXPECT_EQ(build(2024).flock->totalEggs, 100) << zone;
        EXPECT_EQ(build(2024).flock->bestMonth.value_or(0), 12) << zone;
    }
}

// The months' eggs and the ratings walked are read from sums kept beside the file once a review
// was built: logs and ratings written, moved and removed after it show in the next one.
TEST_F(SeasonInReviewServiceTest, TheNextReviewSeesWhatWasWrittenAfterTheLast) {
    for (const auto& [id, day, count] : {std::tuple{"jan", QDate(2025, 1, 10), 4},
                                         {"feb", QDate(2025, 2, 10), 6},
                                         {"mar", QDate(2025, 3, 10), 5}})
        addEggs(db(),
                {.id = QString::fromLatin1(id), .flockId = QStringLiteral("f1"), .day = day, .count = count});
    planting(QStringLiteral("p1"), at(2025, 3, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::ok);
    // The second planting starts without a rating, which leaves room for the step that gives it
    // one no planting had before. Its variety is the same as p1's, so a second entry in the list
    // shows as the same name twice.
    planting(QStringLiteral("p2"), at(2025, 4, 1));
    // This first build matters beyond its value: the steps below are meant to run against sums
    // that already exist. February leads with 6 eggs against 4 and 5.
    ASSERT_EQ(build(2025).flock->bestMonth.value_or(0), 2);
    // Steps add up. Counting January again makes 9 + 6 + 5 = 20 with January ahead; moving March's
    // log gives February 11 and leaves the total alone; removing January's leaves those 11.
    // Ratings change without touching the eggs, and the garden summary stays even when the flock's
    // is gone.
    const struct {
        const char* name;
        const char* write;
        int eggs; // -1: no flock card
        int bestMonth;
        QStringList top;
    } steps[] = {
        {"a log counted again",
         "UPDATE egg_logs SET count = 9 WHERE id = 'jan'",
         20,
         1,
         {QStringLiteral("Cherokee Purple Tomato")}},
        {"a log moved to another month",
         "UPDATE egg_logs SET logged_for_date = (SELECT logged_for_date FROM "
         "egg_logs WHERE id = 'feb') WHERE id = 'mar'",
         20,
         2,
         {QStringLiteral("Cherokee Purple Tomato")}},
        {"a month's only log gone",
         "DELETE FROM egg_logs WHERE id = 'jan'",
         11,
         2,
         {QStringLiteral("Cherokee Purple Tomato")}},
        {"a rating no planting had before",
         "UPDATE plantings SET performance_rating = 'thrived' WHERE id = 'p2'",
         11,
         2,
         {QStringLiteral("Cherokee Purple Tomato"), QStringLiteral("Cherokee Purple Tomato")}},
        {"the planting's own rating gone", "UPDATE plantings SET performance_rating = NULL", 11, 2, {}},
        {"a rating for the year only",
         "INSERT INTO planting_year_ratings (id, planting_id, year, rating) VALUES ('r', 'p1', 2025, 'good')",
         11,
         2,
         {QStringLiteral("Cherokee Purple Tomato")}},
        {"every log gone", "DELETE FROM egg_logs", -1, 0, {QStringLiteral("Cherokee Purple Tomato")}},
        {"a better rating for another year only",
         "INSERT INTO planting_year_ratings (id, planting_id, year, rating) VALUES ('r24', 'p2', 2024, "
         "'thrived')",
         -1,
         0,
         {QStringLiteral("Cherokee Purple Tomato")}},
        {"that rating for the year too",
         "INSERT INTO planting_year_ratings (id, planting_id, year, rating) VALUES ('r25', 'p2', 2025, "
         "'thrived')",
         -1,
         0,
         {QStringLiteral("Cherokee Purple Tomato"), QStringLiteral("Cherokee Purple Tomato")}},
    };
    for (const auto& step : steps) {
        // A rating for 2024 must leave the review of 2025 as it was, while the same rating for
        // 2025 brings p2 back into the list beside p1.
        db().execute(QString::fromLatin1(step.write));
        const SeasonInReviewData data = build(2025);
        ASSERT_TRUE(data.garden) << step.name;
        EXPECT_EQ(data.garden->topPerformers, step.top) << step.name;
        if (step.eggs < 0) {
            EXPECT_FALSE(data.flock) << step.name;
            // With no logs left there is no flock summary to look into, and the garden has been
            // checked above.
            continue;
        }
        ASSERT_TRUE(data.flock) << step.name;
        EXPECT_EQ(data.flock->totalEggs, step.eggs) << step.name;
        EXPECT_EQ(data.flock->bestMonth.value_or(0), step.bestMonth) << step.name;
    }
}

// The garden's counts come from a tally kept beside the file once a review was built: plantings
// archived, moved, rated and removed after it count as they now are in the next one.
TEST_F(SeasonInReviewServiceTest, TheGardenCountsWhatWasWrittenAfterTheLastReview) {
    // Two plantings of the year and two open ones from the year before give the starting point of
    // 2 started, 2 carried over and 4 active.
    planting(QStringLiteral("p1"), at(2025, 3, 1));
    planting(QStringLiteral("p2"), at(2025, 4, 1));
    planting(QStringLiteral("c1"), at(2024, 5, 1));
    planting(QStringLiteral("c2"), at(2024, 6, 1));
    // Builds the review once so that the later writes meet a tally that already exists.
    ASSERT_EQ(build(2025).garden->carriedOver, 2);
    const auto secs = [](const QDateTime& t) { return QString::number(t.toSecsSinceEpoch()); };
    // Each step changes one planting and lists all counts afterwards. A planting harvested in the
    // year stays carried over but is neither active nor lost. One archived before the year drops
    // out entirely. One archived without a time stays in and counts as lost, so the fifth step has
    // 0 active and 2 lost.
    const struct {
        const char* name;
        QString write;
        int started, carriedOver, active, lost, top;
    } steps[] = {
        {"one of the year's lost in it",
         QStringLiteral("UPDATE plantings SET status = 'archived', archived_at = %1, archived_reason = "
                        "'killedByPests' WHERE id = 'p2'")
             .arg(secs(at(2025, 6, 1))),
         2, 2, 3, 1, 0},
        {"one carried over archived before the year",
         QStringLiteral(
             "UPDATE plantings SET status = 'archived', archived_at = %1, archived_reason = 'died' "
             "WHERE id = 'c1'")
             .arg(secs(at(2024, 10, 1))),
         2, 1, 2, 1, 0},
        {"one carried over harvested in the year, rated",
         QStringLiteral("UPDATE plantings SET status = 'archived', archived_at = %1, archived_reason = "
                        "'harvestedOut', performance_rating = 'thrived' WHERE id = 'c2'")
             .arg(secs(at(2025, 7, 1))),
         2, 1, 1, 1, 1},
        {"a start moved to the year before",
         QStringLiteral("UPDATE plantings SET started_date = %1 WHERE id = 'p1'").arg(secs(at(2024, 3, 1))),
         1, 2, 1, 1, 1},
        {"archived with no time",
         QStringLiteral("UPDATE plantings SET status = 'archived', archived_reason = "
                        "'died' WHERE id = 'p1'"),
         1, 2, 0, 2, 1},
        {"removed", QStringLiteral("DELETE FROM plantings WHERE id = 'p2'"), 0, 2, 0, 1, 1},
    };
    for (const auto& step : steps) {
        db().execute(step.write);
        // Dereferencing needs a garden summary to be there. One is left in every step, since even
        // the last still has two plantings carried over from the year before.
        const GardenSummary g = *build(2025).garden;
        EXPECT_EQ(g.started, step.started) << step.name;
        EXPECT_EQ(g.carriedOver, step.carriedOver) << step.name;
        EXPECT_EQ(g.active, step.active) << step.name;
        EXPECT_EQ(g.lost, step.lost) << step.name;
        EXPECT_EQ(g.topPerformers.size(), step.top) << step.name;
    }
}

TEST_F(SeasonInReviewServiceTest, BroodyEventsCountOnlyForBirdsThatLoggedEggs) {
    henWithHerOwnLogAndIdleHen();
    // Of three events only one counts: the idle hen has no log that names her, and a molt is not a
    // broody spell.
    addBirdEventOn(db(), QStringLiteral("b1"), QStringLiteral("hen"), BirdEventType::broody,
                   QDate(2025, 5, 1));
    addBirdEventOn(db(), QStringLiteral("b2"), QStringLiteral("idle"), BirdEventType::broody,
                   QDate(2025, 5, 1));
    addBirdEventOn(db(), QStringLiteral("b3"), QStringLiteral("hen"), BirdEventType::molt, QDate(2025, 5, 1));
    EXPECT_EQ(build(2025).flock->broodyEvents, 1);
}

// The hens that logged eggs of their own in the year are kept beside the file once a review was
// built: logs given to a hen, moved to another year or removed after it show in the next review,
// whichever year it is.
TEST_F(SeasonInReviewServiceTest, BroodySpellsFollowTheLogsWrittenAfterTheLastReview) {
    henWithHerOwnLogAndIdleHen();
    // These three logs name no bird. One is later given to the idle hen, and the other two keep a
    // flock summary in existence for 2024 and 2025 while the logs that name a hen are moved and
    // deleted.
    addEggs(db(), {.id = QStringLiteral("e2"), .flockId = QStringLiteral("f1"), .day = QDate(2025, 6, 1)});
    addEggs(db(), {.id = QStringLiteral("e3"), .flockId = QStringLiteral("f1"), .day = QDate(2024, 6, 1)});
    addEggs(db(), {.id = QStringLiteral("e4"), .flockId = QStringLiteral("f1"), .day = QDate(2025, 7, 1)});
    addBirdEventOn(db(), QStringLiteral("b1"), QStringLiteral("hen"), BirdEventType::broody,
                   QDate(2025, 5, 1));
    addBirdEventOn(db(), QStringLiteral("b2"), QStringLiteral("idle"), BirdEventType::broody,
                   QDate(2025, 5, 1));
    // The spell of 2024 counts only if the hen also has a log of her own in 2024; her log of 2025
    // does not qualify her for another year.
    addBirdEventOn(db(), QStringLiteral("b3"), QStringLiteral("hen"), BirdEventType::broody,
                   QDate(2024, 5, 1));
    // Read the two columns as the broody count of each year after the write. Going back 365 days
    // takes the hen's log from 1 April 2025 to 1 April 2024, so her spell of 2024 starts to count
    // and that of 2025 stops. The last step copies the remaining logs to the hen, two in 2024 and
    // one in 2025.
    const struct {
        const char* name;
        const char* write;
        int in2025;
        int in2024;
    } steps[] = {
        {"as logged", "", 1, 0},
        {"a flock's log given to the idle hen", "UPDATE egg_logs SET bird_id = 'idle' WHERE id = 'e2'", 2, 0},
        {"the hen's log moved to the year before",
         "UPDATE egg_logs SET logged_for_date = logged_for_date - 365 * 86400 WHERE id = 'e1'", 1, 1},
        {"the idle hen's log gone", "DELETE FROM egg_logs WHERE id = 'e2'", 0, 1},
        {"the hen's log given to the idle hen", "UPDATE egg_logs SET bird_id = 'idle' WHERE id = 'e1'", 0, 0},
        {"a log of the hen's for each year",
         "INSERT INTO egg_logs (id, flock_id, bird_id, logged_for_date, count) SELECT id || 'h', "
         "flock_id, 'hen', logged_for_date, 1 FROM egg_logs",
         1, 1},
    };
    for (const auto& step : steps) {
        if (*step.write)
            db().execute(QString::fromLatin1(step.write));
        // Both years are built after each write, because moving a log has to take the hen out of
        // one year as well as put her into the other.
        for (const auto& [year, broody] : {std::pair{2025, step.in2025}, {2024, step.in2024}}) {
            const auto flock = build(year).flock;
            ASSERT_TRUE(flock) << step.name << ' ' << year;
            EXPECT_EQ(flock->broodyEvents, broody) << step.name << ' ' << year;
        }
    }
}

TEST_F(SeasonInReviewServiceTest, HoneyGroupsByHiveAndTrimmedVarietal) {
    addHive(db(), QStringLiteral("h1"), QStringLiteral("North"), std::nullopt);
    addHive(db(), QStringLiteral("h2"), QStringLiteral("Old"), std::nullopt, HiveStatus::archived);
    // Surrounding spaces are trimmed before varietals are compared, so the two Clover harvests
    // make one group of 14 lb.
    harvest(QStringLiteral("a"), std::nullopt, 10, HoneyUnit::lb, FloralClass::monofloral,
            QStringLiteral("  Clover "));
    harvest(QStringLiteral("b"), std::nullopt, 4, HoneyUnit::lb, FloralClass::monofloral,
            QStringLiteral("Clover"));
    // This harvest is the heaviest and also has a source, yet it does not become the top varietal,
    // because a wildflower honey is not named after one plant. It does count in the total of 49
    // lb.
    harvest(QStringLiteral("c"), std::nullopt, 30, HoneyUnit::lb, FloralClass::wildflower,
            QStringLiteral("Meadow"));
    harvest(QStringLiteral("d"), std::nullopt, 5, HoneyUnit::lb, FloralClass::honeydew,
            QStringLiteral("Fir"));
    treatment(QStringLiteral("t1"), EntityType::hive, at(2025, 9, 1));
    treatment(QStringLiteral("t2"), EntityType::planting, at(2025, 9, 1));
    const BeeSummary apiary = *build(2025).bees;
    EXPECT_EQ(apiary.activeHives, 1);
    EXPECT_DOUBLE_EQ(apiary.totalHoneyLb, 49);
    // Harvests logged for the apiary alone name no hive.
    EXPECT_FALSE(apiary.bestHiveName);
    // The harvests without a hive form one group, which is the best here with all 49 lb. Name and
    // weight are therefore separate answers: a weight can come without a name.
    EXPECT_DOUBLE_EQ(apiary.bestHiveLb, 49);
    EXPECT_EQ(apiary.topVarietal.value_or(QString()), QStringLiteral("Clover"));
    EXPECT_DOUBLE_EQ(apiary.topVarietalLb, 14);
    EXPECT_EQ(apiary.hiveTreatments, 1);

    // 25 kg are about 55.1 lb, just more than the 49 lb of the apiary, so the harvest has to be
    // converted before the groups are compared. As a bare number 25 would lose.
    harvest(QStringLiteral("e"), QStringLiteral("h1"), 25, HoneyUnit::kg);
    const BeeSummary hive = *build(2025).bees;
    EXPECT_EQ(hive.bestHiveName.value_or(QString()), QStringLiteral("North"));
    EXPECT_NEAR(hive.bestHiveLb, 25 / 0.45359237, 0.01);

    // A volume is weighed by its moisture; the archived hive's name is found too.
    db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("f"),
                                                       .hiveId = QStringLiteral("h2"),
                                                       .harvestedAt = at(2025, 8, 1),
                                                       .weight = 20,
                                                       .unit = HoneyUnit::liter,
                                                       .moisturePct = 20.0});
    const BeeSummary wetter = *build(2025).bees;
    EXPECT_EQ(wetter.activeHives, 1);
    EXPECT_EQ(wetter.bestHiveName.value_or(QString()), QStringLiteral("Old"));
    EXPECT_DOUBLE_EQ(wetter.bestHiveLb, convertHoneyAmount(20, HoneyUnit::liter, HoneyUnit::lb, 20.0));
    // The conversion without moisture must give another weight, or the line above could not show
    // that the moisture was used.
    EXPECT_NE(wetter.bestHiveLb, convertHoneyAmount(20, HoneyUnit::liter, HoneyUnit::lb));

    // After later harvests: a tie goes to the hive met later, the apiary's own harvests one hive
    // among them, and a varietal counts once its class names one.
    db().execute(QStringLiteral("DELETE FROM honey_harvests"));
    // The steps add harvests without removing any. The group met last wins a tie, and the harvest
    // dates set the order: h2 on 2 July beats h1 on 1 July, and then the apiary's own on 3 July
    // beats both.
    const struct {
        const char* name;
        std::function<void()> write;
        std::optional<QString> bestHive;
        double bestLb;
        std::optional<QString> varietal;
    } steps[] = {
        {"two hives alike",
         [&] {
             harvest(QStringLiteral("g"), QStringLiteral("h1"), 10, HoneyUnit::lb, std::nullopt, std::nullopt,
                     at(2025, 7, 1));
             // The source is given, but the class is wildflower, so no varietal is reported for it
             // even when it is the only one named.
             harvest(QStringLiteral("h"), QStringLiteral("h2"), 10, HoneyUnit::lb, FloralClass::wildflower,
                     QStringLiteral("Fir"), at(2025, 7, 2));
         },
         QStringLiteral("Old"), 10, std::nullopt},
        {"the apiary's own as much, later",
         [&] {
             harvest(QStringLiteral("i"), std::nullopt, 10, HoneyUnit::lb, std::nullopt, std::nullopt,
                     at(2025, 7, 3));
         },
         std::nullopt, 10, std::nullopt},
        {"an earlier varietal for the first hive",
         [&] {
             // Half a pound breaks the tie in favour of h1, which now has 10.5 lb although it was
             // the first met. The monofloral class also makes Fir a varietal at last, without its
             // leading space.
             harvest(QStringLiteral("j"), QStringLiteral("h1"), 0.5, HoneyUnit::lb, FloralClass::monofloral,
                     QStringLiteral(" Fir"), at(2025, 6, 1));
         },
         QStringLiteral("North"), 10.5, QStringLiteral("Fir")},
    };
    for (const auto& step : steps) {
        step.write();
        const BeeSummary b = *build(2025).bees;
        EXPECT_EQ(b.bestHiveName, step.bestHive) << step.name;
        EXPECT_DOUBLE_EQ(b.bestHiveLb, step.bestLb) << step.name;
        EXPECT_EQ(b.topVarietal, step.varietal) << step.name;
    }
}

// The bees' treatments are the hives' own of the year, its first and last second included, among
// the other years' and the other targets'.
TEST_F(SeasonInReviewServiceTest, TheBeesCountTheHivesTreatmentsOfTheYearOnly) {
    addHive(db(), QStringLiteral("h1"), QStringLiteral("North"), std::nullopt);
    // at() has no argument for seconds, so the last second of the year is built directly.
    const QDateTime lastOf2024 = propertyDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
    const QDateTime lastOf2025 = propertyDateTime(QDate(2025, 12, 31), QTime(23, 59, 59));
    const struct {
        const char* id;
        EntityType target;
        QDateTime when;
        // These are the counts for each year after this treatment has been added to those before
        // it. The flock's and the planting's rows repeat the previous numbers because their target
        // is not a hive.
        int in2024, in2025, in2026;
    } treatments[] = {
        {"before", EntityType::hive, lastOf2024, 1, 0, 0},
        {"first", EntityType::hive, at(2025, 1, 1, 0, 0), 1, 1, 0},
        {"flock", EntityType::flock, at(2025, 6, 1), 1, 1, 0},
        {"planting", EntityType::planting, at(2025, 6, 1), 1, 1, 0},
        {"last", EntityType::hive, lastOf2025, 1, 2, 0},
        {"after", EntityType::hive, at(2026, 1, 1, 0, 0), 1, 2, 1},
    };
    for (const auto& t : treatments) {
        treatment(QString::fromLatin1(t.id), t.target, t.when);
        // Looking at the years on both sides each time shows that midnight on 1 January belongs to
        // the new year alone and is not counted twice.
        for (const auto& [year, expected] : {std::pair{2024, t.in2024}, {2025, t.in2025}, {2026, t.in2026}}) {
            const auto bees = build(year).bees;
            ASSERT_TRUE(bees) << t.id << ' ' << year;
            EXPECT_EQ(bees->hiveTreatments, expected) << t.id << ' ' << year;
        }
    }
}

TEST_F(SeasonInReviewServiceTest, RatedAndUnratedPlantingsCountAlikeAndTheBestRatedLeads) {
    // Varieties differ between the rated plantings so that the list of names shows which planting
    // took which place.
    addPlantVariety(db(), QStringLiteral("brandywine"), QStringLiteral("tomato"),
                    QStringLiteral("Brandywine"));
    addPlantVariety(db(), QStringLiteral("roma"), QStringLiteral("tomato"), QStringLiteral("Roma"));
    // Started in the year: two unrated, one ok, one thrived; carried over: one unrated still in the
    // ground, one good archived in the year, one thrived archived the year before.
    planting(QStringLiteral("a"), at(2025, 3, 1));
    planting(QStringLiteral("b"), at(2025, 3, 2));
    planting(QStringLiteral("c"), at(2025, 3, 3), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::ok);
    planting(QStringLiteral("d"), at(2025, 6, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::thrived, QStringLiteral("brandywine"));
    planting(QStringLiteral("e"), at(2024, 5, 1));
    planting(QStringLiteral("f"), at(2024, 5, 2), PlantingStatus::archived, at(2025, 2, 1),
             ArchivedReason::harvestedOut, PerformanceRating::good, QStringLiteral("roma"));
    planting(QStringLiteral("g"), at(2023, 5, 2), PlantingStatus::archived, at(2024, 9, 1),
             ArchivedReason::harvestedOut, PerformanceRating::thrived, QStringLiteral("brandywine"));
    const GardenSummary g = *build(2025).garden;
    // Four were started in the year. The carried over are e and f only, as g had left the ground
    // in 2024. Active are the four new ones and e, which makes 5; f was archived during the year.
    EXPECT_EQ(g.started, 4);
    EXPECT_EQ(g.carriedOver, 2);
    EXPECT_EQ(g.active, 5);
    // The order is by rating, thrived before good before ok, and the unrated plantings do not
    // appear. Brandywine stands for d; the thriving g of the same variety is not part of this
    // year.
    EXPECT_EQ(g.topPerformers,
              (QStringList{QStringLiteral("Brandywine Tomato"), QStringLiteral("Roma Tomato"),
                           QStringLiteral("Cherokee Purple Tomato")}));
    // Seen from 2024, e and f are the year's own and g is carried over. The planting f is listed
    // although it was archived later, in 2025, since its rating is not tied to a year.
    const GardenSummary earlier = *build(2024).garden;
    EXPECT_EQ(earlier.started, 2);
    EXPECT_EQ(earlier.carriedOver, 1);
    EXPECT_EQ(earlier.topPerformers,
              (QStringList{QStringLiteral("Brandywine Tomato"), QStringLiteral("Roma Tomato")}));
}

TEST_F(SeasonInReviewServiceTest, TheGardenCountsEveryPlantingAliveInTheYear) {
    // The first planting leaves the ground in March 2025 and so counts up to 2025. The second is
    // archived without a time, so nothing says when it left and it is still counted in 2026.
    planting(QStringLiteral("long"), at(2023, 4, 1), PlantingStatus::archived, at(2025, 3, 10),
             ArchivedReason::harvestedOut);
    planting(QStringLiteral("undated"), at(2023, 5, 1), PlantingStatus::archived, std::nullopt,
             ArchivedReason::removed);
    // Both count in every year they were in the ground, as started only in the year they were.
    const struct {
        int year;
        int started;
        int carriedOver;
    } cases[] = {{2023, 2, 0}, {2024, 0, 2}, {2025, 0, 2}, {2026, 0, 1}};
    for (const auto& c : cases) {
        const auto garden = build(c.year).garden;
        ASSERT_TRUE(garden) << c.year;
        EXPECT_EQ(garden->started, c.started) << c.year;
        EXPECT_EQ(garden->carriedOver, c.carriedOver) << c.year;
    }
    // Before either was started there is no garden summary at all, not one with zero counts.
    EXPECT_FALSE(build(2022).garden);
}

// Every kind of planting of the year counted once: started in it or carried over, open, archived
// in it, after it or with no time, lost or not; and those before and after it left out.
TEST_F(SeasonInReviewServiceTest, TheGardenCountsActiveAndLostFromEverySource) {
    using S = PlantingStatus;
    using R = ArchivedReason;
    // The ids tell the role of each row in 2025. Archive times are spread before, in and after
    // that year and left out twice, so each way into the counts is taken at least once.
    const struct {
        const char* id;
        QDateTime started;
        S status;
        std::optional<QDateTime> archived;
        std::optional<R> reason;
    } plantings[] = {
        {"new", at(2025, 3, 1), S::active, std::nullopt, std::nullopt},
        {"planned", at(2025, 6, 1), S::planned, std::nullopt, std::nullopt},
        {"newDied", at(2025, 3, 2), S::archived, at(2025, 9, 1), R::died},
        {"newLostLater", at(2025, 4, 1), S::archived, at(2026, 2, 1), R::killedByCold},
        {"carried", at(2024, 5, 1), S::active, std::nullopt, std::nullopt},
        {"carriedUndated", at(2023, 5, 1), S::archived, std::nullopt, R::killedByPests},
        {"carriedHarvested", at(2024, 6, 1), S::archived, at(2025, 5, 1), R::harvestedOut},
        {"carriedLostLater", at(2024, 7, 1), S::archived, at(2026, 3, 1), R::killedByCold},
        {"carriedRemovedUndated", at(2024, 8, 1), S::archived, std::nullopt, R::removed},
        {"before", at(2023, 1, 1), S::archived, at(2024, 12, 1), R::died},
        {"after", at(2026, 2, 1), S::active, std::nullopt, std::nullopt},
    };
    for (const auto& p : plantings)
        planting(QString::fromLatin1(p.id), p.started, p.status, p.archived, p.reason);
    const GardenSummary g = *build(2025).garden;
    EXPECT_EQ(g.started, 4);
    EXPECT_EQ(g.carriedOver, 5);
    // Active are "new", "planned" and "carried". A planting archived in 2026 is not active in the
    // review of 2025, because the status as it is now decides.
    EXPECT_EQ(g.active, 3);
    // Lost are "newDied", "newLostLater", "carriedUndated" and "carriedLostLater". A loss counts
    // even if it came after the year, while harvested and removed plantings are not losses. Cold
    // has two of the four and leads.
    EXPECT_EQ(g.lost, 4);
    EXPECT_EQ(g.mostCommonPressure, R::killedByCold);
    // The year before: "before" is in it, archived there.
    const GardenSummary earlier = *build(2024).garden;
    // In 2024 the four with ids beginning "carried" and a start in that year are the ones started.
    // "carriedUndated" and "before" come from 2023, and both are lost, as is "carriedLostLater",
    // which makes 3.
    EXPECT_EQ(earlier.started, 4);
    EXPECT_EQ(earlier.carriedOver, 2);
    EXPECT_EQ(earlier.active, 1);
    EXPECT_EQ(earlier.lost, 3);
}

// The three best rated, a rating for the year ruling over the planting's own either way, found
// across several ratings and every source of the year's plantings.
TEST_F(SeasonInReviewServiceTest, TheTopPerformersTakeTheYearsRatingOverThePlantingsOwn) {
    using P = PerformanceRating;
    addPlantCrop(db(), {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean")});
    // Each planting gets the variety of its own id, so "B Bean" in a result points straight at
    // planting b.
    for (const char* id : {"a", "b", "c", "d", "e", "f"})
        addPlantVariety(db(), QString::fromLatin1(id), QStringLiteral("bean"),
                        QString::fromLatin1(id).toUpper());
    struct Rated {
        const char* id;
        QDateTime started;
        std::optional<P> own;
        std::optional<P> forYear;
        std::optional<QDateTime> archived = std::nullopt;
    };
    // In the first case the year's rating puts a level with d at poor, and a comes third because
    // it started earlier. In the second, b leads with thrived, then a, c and d are all good and
    // the two that started first, d and c, take the remaining places; f was archived before the
    // year.
    const struct {
        const char* name;
        std::vector<Rated> plantings;
        std::vector<const char*> expected;
    } cases[] = {
        {"a worse rating for the year takes a planting out of the best",
         {{"a", at(2025, 3, 1), P::thrived, P::poor},
          {"b", at(2025, 3, 2), P::good, std::nullopt},
          {"c", at(2025, 3, 3), P::ok, std::nullopt},
          {"d", at(2025, 3, 4), P::poor, std::nullopt}},
         {"B Bean", "C Bean", "A Bean"}},
        {"one of the best, two of the next, in start order, carried over first",
         {{"a", at(2025, 3, 1), P::good, std::nullopt},
          {"b", at(2025, 2, 1), std::nullopt, P::thrived},
          {"c", at(2024, 5, 1), P::good, std::nullopt},
          {"d", at(2024, 4, 1), P::ok, P::good, at(2025, 6, 1)},
          {"e", at(2025, 1, 1), P::struggled, std::nullopt},
          {"f", at(2023, 1, 1), P::thrived, std::nullopt, at(2024, 6, 1)}},
         {"B Bean", "D Bean", "C Bean"}},
        {"a rating given only for the year, fewer than three rated",
         {{"a", at(2025, 3, 1), std::nullopt, P::struggled},
          {"b", at(2025, 3, 2), std::nullopt, std::nullopt},
          {"c", at(2024, 3, 3), P::ok, std::nullopt, at(2024, 12, 1)}},
         {"A Bean"}},
        {"none rated", {{"a", at(2025, 3, 1), std::nullopt, std::nullopt}}, {}},
    };
    for (const auto& c : cases) {
        // The year ratings refer to the plantings, so they are deleted first while foreign keys
        // are on.
        db().execute(QStringLiteral("DELETE FROM \"planting_year_ratings\""));
        db().execute(QStringLiteral("DELETE FROM \"plantings\""));
        for (const Rated& r : c.plantings) {
            const QString id = QString::fromLatin1(r.id);
            // An archive time implies an archived status and a harvest as the reason, so no
            // planting in these cases counts as a loss.
            planting(id, r.started, r.archived ? PlantingStatus::archived : PlantingStatus::active,
                     r.archived, r.archived ? std::optional(ArchivedReason::harvestedOut) : std::nullopt,
                     r.own, id);
            if (r.forYear)
                db().plantingYearRatings().insert(PlantingYearRatingsCompanion{
                    .id = id, .plantingId = id, .year = 2025, .rating = *r.forYear});
        }
        QStringList expected;
        for (const char* name : c.expected)
            expected << QString::fromLatin1(name);
        EXPECT_EQ(build(2025).garden->topPerformers, expected) << c.name;
    }
}

// The best rated started before the year are found from the open plantings' ratings as they are
// after each write since the last review: rated, archived, archived with no time, added, removed
// and moved into the year.
TEST_F(SeasonInReviewServiceTest, TheBestRatedCarriedOverFollowWhatWasWrittenAfterTheLastReview) {
    addPlantVariety(db(), QStringLiteral("alpha"), QStringLiteral("tomato"), QStringLiteral("Alpha"));
    addPlantVariety(db(), QStringLiteral("beta"), QStringLiteral("tomato"), QStringLiteral("Beta"));
    addPlantVariety(db(), QStringLiteral("gamma"), QStringLiteral("tomato"), QStringLiteral("Gamma"));
    // The two carried over start without a rating, so only p1 is listed at first. Each planting
    // has its own variety, which makes the names in the steps unambiguous.
    planting(QStringLiteral("c1"), at(2023, 5, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             std::nullopt, QStringLiteral("alpha"));
    planting(QStringLiteral("c2"), at(2024, 2, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             std::nullopt, QStringLiteral("beta"));
    planting(QStringLiteral("p1"), at(2025, 3, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::good);
    ASSERT_EQ(build(2025).garden->topPerformers, QStringList{QStringLiteral("Cherokee Purple Tomato")});
    const auto secs = [](const QDateTime& t) { return QString::number(t.toSecsSinceEpoch()); };
    // Equal ratings are ordered by start, so Beta of 2024 stands before Cherokee Purple of 2025.
    // The list holds three: adding Gamma of 2020 pushes Cherokee Purple out, and removing Alpha
    // lets it in again. Once Gamma's start moves to June 2025, it falls behind the planting of
    // March.
    const struct {
        const char* name;
        QString write;
        std::vector<const char*> top;
    } steps[] = {
        {"one carried over rated",
         QStringLiteral("UPDATE plantings SET performance_rating = 'good' WHERE id = 'c2'"),
         {"Beta Tomato", "Cherokee Purple Tomato"}},
        {"an earlier one rated better",
         QStringLiteral("UPDATE plantings SET performance_rating = 'thrived' WHERE id = 'c1'"),
         {"Alpha Tomato", "Beta Tomato", "Cherokee Purple Tomato"}},
        {"the better one archived before the year",
         QStringLiteral("UPDATE plantings SET status = 'archived', archived_at = %1, archived_reason = "
                        "'harvestedOut' WHERE id = 'c1'")
             .arg(secs(at(2024, 10, 1))),
         {"Beta Tomato", "Cherokee Purple Tomato"}},
        {"its archive time taken away",
         QStringLiteral("UPDATE plantings SET archived_at = NULL WHERE id = 'c1'"),
         {"Alpha Tomato", "Beta Tomato", "Cherokee Purple Tomato"}},
        {"an older one added",
         QStringLiteral(
             "INSERT INTO plantings (id, variety_id, started_method, started_date, status, "
             "performance_rating, created_at, updated_at) SELECT 'c3', 'gamma', started_method, %1, "
             "'active', 'good', created_at, updated_at FROM plantings WHERE id = 'c2'")
             .arg(secs(at(2020, 4, 1))),
         {"Alpha Tomato", "Gamma Tomato", "Beta Tomato"}},
        {"the best removed",
         QStringLiteral("DELETE FROM plantings WHERE id = 'c1'"),
         {"Gamma Tomato", "Beta Tomato", "Cherokee Purple Tomato"}},
        {"the oldest moved into the year",
         QStringLiteral("UPDATE plantings SET started_date = %1 WHERE id = 'c3'").arg(secs(at(2025, 6, 1))),
         {"Beta Tomato", "Cherokee Purple Tomato", "Gamma Tomato"}},
    };
    for (const auto& step : steps) {
        // Taking away an archive time leaves the status archived, yet brings the planting back,
        // since without a time it is treated as still belonging to later years.
        db().execute(step.write);
        QStringList expected;
        for (const char* name : step.top)
            expected << QString::fromLatin1(name);
        EXPECT_EQ(build(2025).garden->topPerformers, expected) << step.name;
    }
}

TEST_F(SeasonInReviewServiceTest, TheGardenNamesRanksAndLosses) {
    // This planting's own rating is poor, but the rating of good for 2025 inserted below replaces
    // it. The next one has no rating of its own and gets thrived the same way.
    planting(QStringLiteral("good"), at(2025, 3, 2), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::poor);
    planting(QStringLiteral("thrived"), at(2025, 3, 3));
    planting(QStringLiteral("ok"), at(2025, 3, 4), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::ok, QStringLiteral("tomato-unspec"));
    // The variety "gone" has no row, so the foreign keys must be off for the insert. The review
    // has to keep such a planting and give it a name, not drop it from the counts.
    withoutForeignKeys([&] {
        planting(QStringLiteral("unknown"), at(2025, 3, 5), PlantingStatus::planned, std::nullopt,
                 std::nullopt, PerformanceRating::struggled, QStringLiteral("gone"));
    });
    planting(QStringLiteral("cold1"), at(2025, 3, 6), PlantingStatus::archived, at(2025, 11, 1),
             ArchivedReason::died);
    planting(QStringLiteral("cold2"), at(2025, 3, 7), PlantingStatus::archived, at(2025, 11, 1),
             ArchivedReason::killedByCold);
    planting(QStringLiteral("cold3"), at(2025, 3, 8), PlantingStatus::archived, at(2025, 11, 2),
             ArchivedReason::killedByCold);
    // The ids of the two plantings are the names of the ratings they receive, and each serves as
    // the id of the rating row as well.
    for (const auto& [id, rating] :
         {std::pair{"good", PerformanceRating::good}, std::pair{"thrived", PerformanceRating::thrived}})
        db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QString::fromLatin1(id),
                                                                       .plantingId = QString::fromLatin1(id),
                                                                       .year = 2025,
                                                                       .rating = rating});
    const GardenSummary g = *build(2025).garden;
    EXPECT_EQ(g.started, 7);
    EXPECT_EQ(g.active, 4); // the planned one too
    EXPECT_EQ(g.lost, 3);
    // The first two names are "thrived" and "good" in that order, then "ok", whose variety adds
    // nothing to the crop's name. The struggling planting would be fourth and is cut off.
    EXPECT_EQ(g.topPerformers,
              (QStringList{QStringLiteral("Cherokee Purple Tomato"), QStringLiteral("Cherokee Purple Tomato"),
                           QStringLiteral("Tomato")}));
    EXPECT_EQ(g.mostCommonPressure, ArchivedReason::killedByCold);
    ASSERT_EQ(g.spans.size(), 7u);
    // Spans follow the start dates, so index 3 is the planting of 5 March with the missing
    // variety, and index 5 is the second of the three lost.
    EXPECT_EQ(g.spans[3].name, QStringLiteral("Unknown"));
    EXPECT_FALSE(g.spans[5].isAlive);
    EXPECT_TRUE(g.spans[0].isAlive);
}

TEST_F(SeasonInReviewServiceTest, TheMostCommonLossCountsTheCarriedOverWithTheStarted) {
    // Three lost to cold, one of them planted the year before; two to heat, both planted the year
    // before and before any of the cold ones.
    planting(QStringLiteral("heat1"), at(2024, 8, 1), PlantingStatus::archived, at(2025, 7, 1),
             ArchivedReason::killedByHeat);
    planting(QStringLiteral("heat2"), at(2024, 8, 2), PlantingStatus::archived, at(2025, 7, 2),
             ArchivedReason::killedByHeat);
    planting(QStringLiteral("cold0"), at(2024, 9, 1), PlantingStatus::archived, at(2025, 1, 10),
             ArchivedReason::killedByCold);
    planting(QStringLiteral("cold1"), at(2025, 3, 1), PlantingStatus::archived, at(2025, 11, 1),
             ArchivedReason::killedByCold);
    planting(QStringLiteral("cold2"), at(2025, 3, 2), PlantingStatus::archived, at(2025, 11, 1),
             ArchivedReason::killedByCold);
    const GardenSummary g = *build(2025).garden;
    EXPECT_EQ(g.lost, 5);
    // Over both groups cold leads by 3 to 2. Among the carried over alone heat would lead by 2 to
    // 1, so the two groups have to be counted together before the most common is chosen.
    EXPECT_EQ(g.mostCommonPressure, ArchivedReason::killedByCold);
}

// Plantings of the year from each of its sources: started in it, carried over and still open (or
// archived with no time), and carried over and archived in it; and one archived before it.
TEST_F(SeasonInReviewServiceTest, TiesAndTheBestRatedAreFoundWhicheverYearThePlantingStarted) {
    using R = ArchivedReason;
    struct Loss {
        const char* id;
        QDateTime started;
        std::optional<QDateTime> archived;
        R reason;
    };
    // Each case has two reasons with equal counts, and the reason of the planting that started
    // first wins. The cases differ in where that first planting comes from. In those with "old",
    // it started earliest but was archived in 2024, so counting it would give the wrong answer.
    const struct {
        const char* name;
        std::vector<Loss> losses;
        R expected;
    } cases[] = {
        {"the first met was carried over and archived in the year",
         {{"heat0", at(2024, 8, 1), at(2025, 7, 1), R::killedByHeat},
          {"cold1", at(2025, 3, 1), at(2025, 11, 1), R::killedByCold},
          {"cold2", at(2025, 3, 2), at(2025, 11, 1), R::killedByCold},
          {"heat1", at(2025, 5, 1), at(2025, 9, 1), R::killedByHeat}},
         R::killedByHeat},
        {"the first met was carried over with no archive time",
         {{"pests0", at(2023, 6, 1), std::nullopt, R::killedByPests},
          {"cold0", at(2024, 9, 1), at(2025, 2, 1), R::killedByCold},
          {"cold1", at(2024, 9, 2), at(2025, 2, 1), R::killedByCold},
          {"pests1", at(2025, 4, 1), at(2025, 8, 1), R::killedByPests}},
         R::killedByPests},
        {"the first met was started in the year",
         {{"old", at(2023, 6, 1), at(2024, 6, 1), R::killedByHeat},
          {"cold1", at(2025, 2, 1), at(2025, 11, 1), R::killedByCold},
          {"heat1", at(2025, 4, 1), at(2025, 9, 1), R::killedByHeat},
          {"cold2", at(2025, 5, 1), at(2025, 11, 1), R::killedByCold},
          {"heat2", at(2025, 6, 1), at(2025, 9, 1), R::killedByHeat}},
         R::killedByCold},
        {"the first of a start day by id, one archived before the year left out",
         {{"old", at(2023, 1, 1), at(2024, 6, 1), R::killedByHeat},
          {"b", at(2025, 3, 1), at(2025, 5, 1), R::killedByHeat},
          {"a", at(2025, 3, 1), at(2025, 5, 1), R::killedByCold}},
         R::killedByCold},
    };
    for (const auto& c : cases) {
        // Every case needs its own plantings only, as one loss left over would break the tie it is
        // built on.
        db().execute(QStringLiteral("DELETE FROM \"plantings\""));
        for (const Loss& l : c.losses)
            planting(QString::fromLatin1(l.id), l.started, PlantingStatus::archived, l.archived, l.reason);
        // In the last case a and b start at the same moment and b is inserted first. Cold wins
        // through a, so the id decides and not the order of writing.
        const GardenSummary g = *build(2025).garden;
        EXPECT_EQ(g.mostCommonPressure, c.expected) << c.name;
    }

    // The best rated by score, then start: an open one from two years before, one from the year
    // before archived in the year with its rating for the year, and the year's own.
    db().execute(QStringLiteral("DELETE FROM \"plantings\""));
    planting(QStringLiteral("ownYear"), at(2025, 3, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::thrived);
    planting(QStringLiteral("open"), at(2023, 5, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::thrived, QStringLiteral("tomato-unspec"));
    // Its own rating is poor and would keep it out of the first three. The rating of thrived for
    // 2025 inserted next puts it level with the best.
    planting(QStringLiteral("rated"), at(2024, 6, 1), PlantingStatus::archived, at(2025, 8, 1),
             ArchivedReason::harvestedOut, PerformanceRating::poor);
    db().plantingYearRatings().insert(PlantingYearRatingsCompanion{.id = QStringLiteral("r"),
                                                                   .plantingId = QStringLiteral("rated"),
                                                                   .year = 2025,
                                                                   .rating = PerformanceRating::thrived});
    planting(QStringLiteral("before"), at(2023, 1, 1), PlantingStatus::archived, at(2024, 12, 1),
             ArchivedReason::harvestedOut, PerformanceRating::thrived);
    withoutForeignKeys([&] {
        planting(QStringLiteral("gone"), at(2024, 2, 1), PlantingStatus::active, std::nullopt, std::nullopt,
                 PerformanceRating::thrived, QStringLiteral("missing"));
    });
    const GardenSummary g = *build(2025).garden;
    EXPECT_EQ(g.started, 1);
    // "open", "rated" and "gone" are carried over, while "before" was archived in December 2024
    // and does not count despite its rating.
    EXPECT_EQ(g.carriedOver, 3);
    // Four plantings thrived, so the start decides: "open" from May 2023, "gone" from February
    // 2024 and "rated" from June 2024. The planting of the year itself started last and no longer
    // fits into the three.
    EXPECT_EQ(g.topPerformers, (QStringList{QStringLiteral("Tomato"), QStringLiteral("Unknown"),
                                            QStringLiteral("Cherokee Purple Tomato")}));
}

TEST_F(SeasonInReviewServiceTest, TheArcKeepsTheTwentyStartedFirst) {
    for (int i = 0; i < 25; ++i)
        planting(QStringLiteral("p%1").arg(i), at(2025, 1, 1 + i));
    const GardenSummary g = *build(2025).garden;
    EXPECT_EQ(g.started, 25);
    // The limit applies to the spans drawn, not to the count: all 25 are started, one a day from 1
    // January, and the twentieth started on 20 January is the last span kept.
    ASSERT_EQ(g.spans.size(), 20u);
    EXPECT_EQ(g.spans.back().start, at(2025, 1, 20));
    EXPECT_FALSE(g.mostCommonPressure);
}

TEST_F(SeasonInReviewServiceTest, OnlyCompletedRemindersAreTasksDone) {
    addReminder(
        db(),
        {.id = QStringLiteral("done"), .status = ReminderStatus::completed, .completedAt = at(2025, 5, 1)});
    // A dismissed reminder can have a completion time as well, so the status and not the presence
    // of a time has to decide what counts as done.
    addReminder(
        db(),
        {.id = QStringLiteral("dup"), .status = ReminderStatus::dismissed, .completedAt = at(2025, 5, 1)});
    addReminder(db(), {.id = QStringLiteral("open"), .status = ReminderStatus::pending});
    treatment(QStringLiteral("t1"), EntityType::planting, at(2025, 9, 1));
    treatment(QStringLiteral("t0"), EntityType::hive, at(2024, 9, 1));
    // In UTC this minute is already 1 January 2026. It counts in 2025 only if the year is bounded
    // on the property's calendar.
    journal(QStringLiteral("j"), at(2025, 12, 31, 23, 59));
    const AtAGlance g = build(2025).atAGlance;
    EXPECT_EQ(g.tasksCompleted, 1);
    EXPECT_EQ(g.treatmentsApplied, 1);
    EXPECT_EQ(g.journalEntries, 1);
}

TEST_F(SeasonInReviewServiceTest, NewYearsDayCountsInThePropertysYear) {
    // The computer in Europe/Berlin, the property fourteen hours ahead of UTC: 1 January at the
    // property's noon is still 31 December on the computer's clock.
    PropertyTimeZone::set(QStringLiteral("Pacific/Kiritimati"));
    addEggs(
        db(),
        {.id = QStringLiteral("e1"), .flockId = QStringLiteral("f1"), .day = QDate(2025, 1, 1), .count = 4});
    journal(QStringLiteral("j1"), dateOnly(QDate(2025, 1, 1)));
    const SeasonInReviewData data = build(2025);
    ASSERT_TRUE(data.flock);
    EXPECT_EQ(data.flock->totalEggs, 4);
    EXPECT_EQ(data.flock->bestMonth.value_or(0), 1);
    EXPECT_EQ(data.journal.totalEntries, 1);
    EXPECT_EQ(data.journal.entriesByDay.value(QStringLiteral("2025-01-01")), 1);
    // The flock exists, but an egg logged on New Year's Day must not slip back into the old year,
    // so 2024 has no flock summary.
    EXPECT_FALSE(build(2024).flock);
}

// An entry's day is its date on the property's calendar, either side of the clock changes and at
// the year's first and last minute.
TEST_F(SeasonInReviewServiceTest, JournalDaysAreThePropertysDatesAcrossTheClockChanges) {
    // Clocks go forward on 9 March and back on 2 November. With one fixed offset for the year some
    // entry would change its day: 23:30 on 8 March would become 00:30 on the 9th in summer time,
    // and 00:30 on 2 November would become 23:30 on the 1st in winter time.
    const struct {
        const char* id;
        QDateTime when;
    } entries[] = {
        {"first", at(2025, 1, 1, 0, 0)},        {"springBefore", at(2025, 3, 8, 23, 30)},
        {"springEarly", at(2025, 3, 9, 0, 30)}, {"springLate", at(2025, 3, 9, 23, 30)},
        {"fallEarly", at(2025, 11, 2, 0, 30)},  {"fallLate", at(2025, 11, 2, 23, 59)},
        {"fallAfter", at(2025, 11, 3, 0, 0)},   {"last", at(2025, 12, 31, 23, 59)},
        {"nextYear", at(2026, 1, 1, 0, 0)},
    };
    for (const auto& e : entries)
        journal(QString::fromLatin1(e.id), e.when);
    const JournalSummary j = build(2025).journal;
    EXPECT_EQ(j.totalEntries, 8);
    const QMap<QString, int> expected{{QStringLiteral("2025-01-01"), 1}, {QStringLiteral("2025-03-08"), 1},
                                      {QStringLiteral("2025-03-09"), 2}, {QStringLiteral("2025-11-02"), 2},
                                      {QStringLiteral("2025-11-03"), 1}, {QStringLiteral("2025-12-31"), 1}};
    // Comparing the whole map also rules out days that should not be there, such as 3 January
    // 2026's neighbours or a date shifted by one.
    EXPECT_EQ(j.entriesByDay, expected);
}

TEST_F(SeasonInReviewServiceTest, AWriteDuringABuildIsSeenByAllStepsOrNone) {
    std::thread writer;
    bool started = false;
    SeasonInReviewService service(db());
    service.setBetweenSteps([&] {
        // The callback runs after several steps, but the writer may be started only once:
        // assigning to a std::thread that is still joinable ends the program.
        if (started)
            return;
        started = true;
        writer = std::thread([this] {
            // The writer opens its own connection, since only a second one can compete with the
            // build's read. Both rows go in within one transaction, so a reader sees the egg log
            // and the journal entry together or neither.
            auto other = m_temp.another();
            other->transaction([&] {
                other->eggLogs().insert(EggLogsCompanion{.id = QStringLiteral("late"),
                                                         .flockId = QStringLiteral("f1"),
                                                         .loggedForDate = dateOnly(QDate(2025, 6, 1)),
                                                         .count = 5});
                other->journalEntries().insert(JournalEntriesCompanion{.id = QStringLiteral("late"),
                                                                       .entryDate = at(2025, 6, 1),
                                                                       .body = QStringLiteral("late")});
            });
        });
        // Time for the writer to land, were it let in.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    });
    const SeasonInReviewData data = service.build(2025);
    // The join waits until the write has landed, which the second build relies on. It has to come
    // before the thread object is destroyed, and it needs the callback to have run, because
    // joining a thread that was never started throws.
    writer.join();
    const bool flockSaw = data.flock.has_value();
    const bool journalSaw = data.journal.totalEntries == 1;
    // Either answer is accepted, both rows seen or neither. The flock is read before the journal,
    // so a write let in between would show in one and not in the other.
    EXPECT_EQ(flockSaw, journalSaw);
    EXPECT_EQ(data.atAGlance.journalEntries, data.journal.totalEntries);
    // Afterwards both are there.
    const SeasonInReviewData after = build(2025);
    EXPECT_TRUE(after.flock);
    EXPECT_EQ(after.journal.totalEntries, 1);
}

// The first page is handed over before the journal and the counts are read, in the same read:
// its domains and weather are the whole answer's.
TEST_F(SeasonInReviewServiceTest, TheFirstPageIsTheWholeAnswersDomainsAndWeather) {
    // Every domain gets at least one row, so the comparisons below are made between filled
    // summaries and not between two empty ones.
    planting(QStringLiteral("p1"), at(2025, 3, 1), PlantingStatus::active, std::nullopt, std::nullopt,
             PerformanceRating::good);
    planting(QStringLiteral("p2"), at(2025, 4, 1), PlantingStatus::archived, at(2025, 8, 1),
             ArchivedReason::killedByPests);
    addHive(db(), QStringLiteral("h1"), QStringLiteral("North"), std::nullopt);
    harvest(QStringLiteral("hh1"), QStringLiteral("h1"), 12, HoneyUnit::lb, FloralClass::monofloral,
            QStringLiteral("Clover"));
    addEggs(db(), {.id = QStringLiteral("e1"), .flockId = QStringLiteral("f1"), .day = QDate(2025, 5, 2)});
    addAnimal(db(), {.id = "g1", .kind = LivestockKind::goat, .groupSize = 2});
    sample(QStringLiteral("w1"), at(2025, 7, 14), 97.0, 1.2);
    sample(QStringLiteral("w2"), at(2025, 1, 9), 12.0);
    journal(QStringLiteral("j1"), at(2025, 6, 1), QStringLiteral("Sown"), QStringLiteral("planting"),
            QStringLiteral("p1"));
    treatment(QStringLiteral("t1"), EntityType::hive, at(2025, 6, 2));
    std::optional<SeasonInReviewData> first;
    // The start value of -1 cannot be a real count, so a callback that never ran is not mistaken
    // for one that ran before the first step.
    int stepsBefore = -1, steps = 0;
    SeasonInReviewService service(db());
    service.setBetweenSteps([&] { ++steps; });
    const SeasonInReviewData whole = service.build(2025, [&](const SeasonInReviewData& page) {
        // Fails if the page is handed over a second time. Inside the lambda the assertion leaves
        // only the lambda, not the test, which is why first is asserted again after the build.
        ASSERT_FALSE(first);
        // The page is copied while the build is still going on, so the comparison uses its state
        // at that moment and not what is filled in later.
        first = page;
        stepsBefore = steps;
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(stepsBefore, 4); // after the garden, the bees, the flock and the livestock
    ASSERT_TRUE(whole.garden && whole.bees && whole.flock && whole.livestock);
    EXPECT_EQ(first->year, whole.year);
    EXPECT_EQ(first->units, whole.units);
    EXPECT_EQ(first->garden, whole.garden);
    EXPECT_EQ(first->bees, whole.bees);
    EXPECT_EQ(first->flock, whole.flock);
    EXPECT_EQ(first->livestock, whole.livestock);
    EXPECT_EQ(first->weather, whole.weather);
    EXPECT_FALSE(whole.weather.isEmpty());
    // The journal and the counts are the whole answer's alone.
    EXPECT_EQ(first->journal.totalEntries, 0);
    EXPECT_EQ(first->atAGlance.treatmentsApplied, 0);
    EXPECT_EQ(whole.journal.totalEntries, 1);
    EXPECT_EQ(whole.atAGlance.treatmentsApplied, 1);
    // Without a first page asked, the same whole.
    const SeasonInReviewData alone = build(2025);
    // A build without the callback runs after the other and must agree with it, so asking for the
    // first page has no influence on the result.
    EXPECT_EQ(alone.garden, whole.garden);
    EXPECT_EQ(alone.weather, whole.weather);
    EXPECT_EQ(alone.journal.entriesByDay, whole.journal.entriesByDay);
}

} // namespace
} // namespace vd
