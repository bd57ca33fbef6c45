/*
 * Checks the varroa report built from inspections, hive events, treatments and winter records in a
 * temporary database. Mite counts from two tables are merged into one time line per hive; each
 * treatment is then paired with the nearest counts before and after it, and each winter with the
 * last count before its cut date. The fixture's helpers store one record apiece, and the tests
 * read the finished answer from build or the list of hives from firstPage. The order of storage
 * matters in several tests, since it can decide which of two records at one instant comes first.
 */
#include "data/services/apiary/varroa_analysis_service.h"

#include "data/db/garden_database.h"
#include "data/tables/hive_events_table.h"
#include "data/tables/hive_inspections_table.h"
#include "data/tables/hive_winter_configs_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/treatments_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>
#include <map>

namespace vd {
namespace {

using namespace vd::test;

class VarroaTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("away"), 1);
        // The three hives cover the scope rule: h belongs to home, far to away, and free to no
        // property, which puts it in the report of either place.
        addHive(db(), QStringLiteral("h"), QStringLiteral("Blue"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("free"), QStringLiteral("Free"), std::nullopt);
        addHive(db(), QStringLiteral("far"), QStringLiteral("Far"), QStringLiteral("away"));
        db().treatmentTypes().insert(TreatmentTypesCompanion{
            .id = "oxalic", .name = QStringLiteral("Oxalic acid"), .targetKind = TreatmentTargetKind::hive});
    }
    GardenDatabase& db() { return temp.db(); }
    // Times are local and default to noon, so two calls with the same date give the same instant.
    // The tests on ties depend on that.
    static QDateTime at(int y, int m, int d, int h = 12) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }
    // A null varroa still stores a visit: it gives no point on the chart but does count as an
    // inspection when overdue hives are looked for.
    void count(const QString& hive, const QDateTime& when, std::optional<std::int64_t> varroa) {
        // One counter feeds the ids of every kind of record, so the number in an id follows the
        // order of storage across tables: i1, then e2, then t3.
        db().hiveInspections().insert(HiveInspectionsCompanion{.id = QStringLiteral("i%1").arg(++ids),
                                                               .hiveId = hive,
                                                               .inspectedAt = when,
                                                               .varroaCount = varroa});
    }
    void event(const QString& hive, HiveEventType type, const QDateTime& when,
               std::optional<double> value = {}) {
        db().hiveEvents().insert(HiveEventsCompanion{.id = QStringLiteral("e%1").arg(++ids),
                                                     .hiveId = hive,
                                                     .eventType = type,
                                                     .occurredAt = when,
                                                     .value = value});
    }
    // The tests that pass a type other than oxalic turn foreign keys off first, since no row in
    // treatment_types matches it.
    void treat(const QString& hive, const QDateTime& when, const QString& type = QStringLiteral("oxalic")) {
        db().treatments().insert(TreatmentsCompanion{.id = QStringLiteral("t%1").arg(++ids),
                                                     .targetType = EntityType::hive,
                                                     .targetId = hive,
                                                     .treatmentTypeId = type,
                                                     .appliedAt = when});
    }
    void winter(const QString& hive, int year, std::optional<WinterOutcome> outcome) {
        db().hiveWinterConfigs().insert(HiveWinterConfigsCompanion{.id = QStringLiteral("w%1").arg(++ids),
                                                                   .hiveId = hive,
                                                                   .winterStartYear = year,
                                                                   .configJson = QStringLiteral("{}"),
                                                                   .outcome = outcome});
    }
    VarroaAnalysisData build(std::optional<QString> scope = std::nullopt,
                             std::optional<double> latitude = {}) {
        return VarroaAnalysisService(db()).build(scope, latitude);
    }

    TempDatabase temp;
    ScopedClock clock{at(2026, 6, 15, 9)};
    int ids = 0;
};

TEST_F(VarroaTest, CountsFromInspectionsAndEventsWithTheScopeRule) {
    // h gets two usable counts: 4 from the visit of 1 May and 2.5 from the event of 1 April. The
    // two nulls give nothing, and the 6 is turned into text below, so it gives nothing either. The
    // event is stored later but dated earlier, so it must come out first.
    count("h", at(2026, 5, 1), 4);
    count("h", at(2026, 5, 2), std::nullopt);
    event("h", HiveEventType::miteCount, at(2026, 4, 1), 2.5);
    event("h", HiveEventType::miteCount, at(2026, 4, 2), std::nullopt);
    count("free", at(2026, 5, 3), 1);
    count("far", at(2026, 5, 3), 9);
    count("h", at(2026, 5, 4), 6);
    // A value a newer build wrote: that row is left out, not the report.
    db().execute(QStringLiteral("UPDATE hive_inspections SET varroa_count = 'many' WHERE varroa_count = 6"));
    const VarroaAnalysisData home = build(QStringLiteral("home"));
    EXPECT_EQ(home.hives.size(), 2u) << "its own hive and the one of no place";
    EXPECT_FALSE(home.miteCountsByHive.contains("far"));
    EXPECT_EQ(home.miteCountsByHive.value("h"),
              (std::vector<VarroaCountPoint>{{at(2026, 4, 1), 3}, {at(2026, 5, 1), 4}}))
        << "2.5 counts as 3; no value, no point";
    EXPECT_EQ(home.miteCountsByHive.value("free").size(), 1u);
    EXPECT_EQ(build(QStringLiteral("away")).miteCountsByHive.value("free").size(), 1u) << "in every scope";
    EXPECT_EQ(build().hives.size(), 3u);
    EXPECT_TRUE(home.hasMiteData());
    EXPECT_FALSE(home.hasTreatments());
    EXPECT_EQ(home.varroaThreshold, 3);
    // The overdue test further down works with this limit: a last visit 14 days ago is not listed,
    // one 15 days ago is.
    EXPECT_EQ(home.staleDays, 14);
}

TEST_F(VarroaTest, EachTreatmentTakesTheNearestCountOnEitherSide) {
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    count("h", at(2026, 3, 1), 8);
    treat("h", at(2026, 3, 10));
    event("h", HiveEventType::treatedManual, at(2026, 3, 11));
    count("h", at(2026, 4, 1), 1);
    treat("h", at(2026, 4, 1), QStringLiteral("gone")); // a count at the very instant is on neither side
    const VarroaAnalysisData d = build();
    ASSERT_EQ(d.effectiveness.size(), 3u);
    EXPECT_EQ(d.effectiveness[0].marker.label, QStringLiteral("Treatment"))
        << "newest first; its type row is gone";
    // The count of 1 April shares the instant of this treatment, so the search passes over it:
    // before falls back to the 8 of 1 March, and after stays empty because nothing later is
    // stored.
    EXPECT_EQ(d.effectiveness[0].before, 8);
    EXPECT_EQ(d.effectiveness[0].after, std::nullopt);
    EXPECT_EQ(d.effectiveness[1].marker.label, QStringLiteral("Manual treatment"));
    EXPECT_EQ(d.effectiveness[1].after, 1) << "two treatments share the one count after them";
    EXPECT_EQ(d.effectiveness[2].marker.label, QStringLiteral("Oxalic acid"));
    EXPECT_EQ(d.effectiveness[2].before, 8);
    EXPECT_EQ(d.effectiveness[2].after, 1);
    EXPECT_EQ(d.treatmentsByHive.value("h").size(), 3u);
    EXPECT_TRUE(d.hasTreatments());
}

// The rows are folded per hive as they are stepped: a count of an inspection and one of an event
// at the same instant keep that order, a treatment and a manual one at one instant too, and without
// a scope a hive gone from the table keeps its counts, treatments and winter.
TEST_F(VarroaTest, TiesKeepTheirOrderAndAHiveGoneStaysInTheWholeApiary) {
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Both counts of 1 March are at noon, the 5 from a visit and the 7 from an event. Sorting by
    // time alone would leave their order open; the visit's has to come first, which makes 7 the
    // last count before the treatments of 5 March.
    count("h", at(2026, 3, 1), 5);
    event("h", HiveEventType::miteCount, at(2026, 3, 1), 7);
    count("h", at(2026, 2, 1), 9);
    treat("h", at(2026, 3, 5));
    event("h", HiveEventType::treatedManual, at(2026, 3, 5));
    count("h", at(2026, 3, 9), 1);
    // This hive has no row in the hives table. Its count, treatment and winter can reach the
    // report only through their own hive id, and there is no property to match against a scope.
    count("gone", at(2025, 10, 1), 12);
    treat("gone", at(2025, 10, 2));
    winter("gone", 2025, WinterOutcome::died);
    treat("far", at(2026, 3, 6), QStringLiteral("lost-type"));

    const VarroaAnalysisData all = build();
    EXPECT_EQ(all.miteCountsByHive.value("h"),
              (std::vector<VarroaCountPoint>{
                  {at(2026, 2, 1), 9}, {at(2026, 3, 1), 5}, {at(2026, 3, 1), 7}, {at(2026, 3, 9), 1}}));
    ASSERT_EQ(all.effectiveness.size(), 4u);
    // Newest first: the lost type's, then at one instant the manual one before the stored one.
    EXPECT_EQ(all.effectiveness[0].marker.label, QStringLiteral("Treatment"));
    EXPECT_EQ(all.effectiveness[0].marker.hiveId, QStringLiteral("far"));
    // The list is the ascending one turned round, ties included: stored then manual on 5 March
    // becomes manual then stored here.
    EXPECT_EQ(all.effectiveness[1].marker.label, QStringLiteral("Manual treatment"));
    EXPECT_EQ(all.effectiveness[2].marker.label, QStringLiteral("Oxalic acid"));
    for (int i : {1, 2}) {
        EXPECT_EQ(all.effectiveness[i].before, 7) << "the event's count comes last at its instant";
        EXPECT_EQ(all.effectiveness[i].after, 1);
    }
    EXPECT_EQ(all.effectiveness[3].marker.hiveId, QStringLiteral("gone"));
    EXPECT_EQ(all.effectiveness[3].before, 12);
    EXPECT_EQ(all.miteCountsByHive.value("gone").size(), 1u);
    EXPECT_EQ(all.treatmentsByHive.value("gone").size(), 1u);
    const auto hMarkers = all.treatmentsByHive.value("h");
    ASSERT_EQ(hMarkers.size(), 2u);
    EXPECT_EQ(hMarkers[0].label, QStringLiteral("Oxalic acid")) << "ascending, stored before manual";
    ASSERT_EQ(all.winterOutcomes.size(), 1u);
    EXPECT_EQ(all.winterOutcomes[0].hiveName, QStringLiteral("Unknown hive"));
    // No latitude was passed and the cut is the northern one, 1 November 2025, so the count of 1
    // October lies before it. With the southern cut of 1 May it would be missed.
    EXPECT_EQ(all.winterOutcomes[0].preWinterCount, 12);

    const VarroaAnalysisData home = build(QStringLiteral("home"));
    EXPECT_FALSE(home.miteCountsByHive.contains("gone"));
    EXPECT_FALSE(home.treatmentsByHive.contains("far"));
    // Just the two treatments of h are left: far is in the other property, and gone has no hive
    // row to place it.
    EXPECT_EQ(home.effectiveness.size(), 2u);
    EXPECT_TRUE(home.winterOutcomes.empty());
    EXPECT_EQ(home.treatmentsByHive.value("free").size(), 0u);
}

// The report's first page names the hives with chips before the counts are read: the same hives
// as the whole answer has counts or treatments for, whichever kind of record gives them, in every
// scope.
TEST_F(VarroaTest, TheFirstPageNamesTheHivesTheWholeAnswerHasDataFor) {
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    addHive(db(), QStringLiteral("treated"), QStringLiteral("Treated"), QStringLiteral("home"));
    addHive(db(), QStringLiteral("manual"), QStringLiteral("Manual"), QStringLiteral("away"));
    addHive(db(), QStringLiteral("bare"), QStringLiteral("Bare"), QStringLiteral("home"));
    // The next four records give four hives one source each: a visit's count, an event's count, a
    // stored treatment and a manual one. A first page that skipped one source would lose that
    // hive.
    count("h", at(2026, 5, 1), 4);
    event("free", HiveEventType::miteCount, at(2026, 4, 1), 2);
    treat("treated", at(2026, 4, 2));
    event("manual", HiveEventType::treatedManual, at(2026, 4, 3));
    // Hives with more than one kind of record.
    addHive(db(), QStringLiteral("every"), QStringLiteral("Every"), QStringLiteral("home"));
    count("every", at(2026, 5, 4), 6);
    event("every", HiveEventType::miteCount, at(2026, 5, 5), 3);
    event("every", HiveEventType::treatedManual, at(2026, 5, 6));
    addHive(db(), QStringLiteral("evented"), QStringLiteral("Evented"), QStringLiteral("away"));
    // This visit has no count, so the hive must be found through its events and not through having
    // been inspected.
    count("evented", at(2026, 5, 4), std::nullopt);
    event("evented", HiveEventType::miteCount, at(2026, 5, 5), 5);
    event("evented", HiveEventType::treatedManual, at(2026, 5, 6));
    // Records that give no point and no marker.
    count("bare", at(2026, 5, 1), std::nullopt);
    event("bare", HiveEventType::miteCount, at(2026, 5, 2), std::nullopt);
    event("bare", HiveEventType::fed, at(2026, 5, 3));
    winter("bare", 2025, WinterOutcome::survived);
    count("gone", at(2026, 5, 1), 3);
    for (const std::optional<QString>& scope :
         {std::optional<QString>(), std::optional<QString>("home"), std::optional<QString>("away")}) {
        SCOPED_TRACE(scope.value_or(QStringLiteral("every place")).toStdString());
        const VarroaAnalysisData whole = build(scope);
        const VarroaFirstPage first = VarroaAnalysisService(db()).firstPage(scope);
        QStringList hives, firstHives;
        QSet<QString> withData;
        // Runs over the hive rows, so gone is left out although its count is in the whole answer
        // when there is no scope. The first page has to leave it out in the same way.
        for (const Hive& hive : whole.hives) {
            hives << hive.name;
            if (!whole.miteCountsByHive.value(hive.id).empty() ||
                !whole.treatmentsByHive.value(hive.id).empty())
                withData.insert(hive.id);
        }
        for (const Hive& hive : first.hives)
            firstHives << hive.name;
        // Compared as lists, so the order of the hives must agree as well as their names; withData
        // is a set and has no order.
        EXPECT_EQ(firstHives, hives);
        EXPECT_EQ(first.withData, withData);
    }
    // Written out by hand, as the loop above would also pass if both answers missed the same hive.
    // far is absent for want of records, bare because its records give nothing, and gone because
    // it has no hive row.
    EXPECT_EQ(VarroaAnalysisService(db()).firstPage(std::nullopt).withData,
              (QSet<QString>{"h", "free", "treated", "manual", "every", "evented"}));
    // What is written after a first page shows on the next one: a count of a bare hive, a hive's
    // only mite-count event gone.
    count("bare", at(2026, 6, 1), 9);
    // The 2 of 1 April was the one record free had, so it drops out while bare comes in. An answer
    // kept from the earlier first page would show the old set.
    db().execute(QStringLiteral("DELETE FROM hive_events WHERE hive_id = 'free'"));
    EXPECT_EQ(VarroaAnalysisService(db()).firstPage(std::nullopt).withData,
              (QSet<QString>{"h", "bare", "treated", "manual", "every", "evented"}));
}

// Records entered late (a notebook typed in afterwards) are stored out of time order: each hive's
// counts and treatments still come in time order, and at one instant in the order they were stored,
// an inspection's count before an event's.
TEST_F(VarroaTest, RecordsStoredOutOfTimeOrderComeInTimeOrder) {
    count("h", at(2026, 3, 9), 1);
    // The 7 is stored before the 4 and the 6 of the same instant and still has to follow them: the
    // kind of record counts before the order of storage.
    event("h", HiveEventType::miteCount, at(2026, 3, 1), 7);
    count("h", at(2026, 3, 1), 4);
    count("h", at(2026, 3, 1), 6);
    count("h", at(2026, 2, 1), 9);
    event("h", HiveEventType::miteCount, at(2026, 1, 20), 3);
    // Stored ahead of the treatment of the same instant, yet listed after it below, as stored
    // treatments go before manual ones.
    event("h", HiveEventType::treatedManual, at(2026, 3, 20));
    treat("h", at(2026, 3, 20));
    event("h", HiveEventType::treatedManual, at(2026, 3, 5));
    treat("h", at(2026, 2, 10));
    const VarroaAnalysisData d = build();
    EXPECT_EQ(d.miteCountsByHive.value("h"), (std::vector<VarroaCountPoint>{{at(2026, 1, 20), 3},
                                                                            {at(2026, 2, 1), 9},
                                                                            {at(2026, 3, 1), 4},
                                                                            {at(2026, 3, 1), 6},
                                                                            {at(2026, 3, 1), 7},
                                                                            {at(2026, 3, 9), 1}}));
    const auto markers = d.treatmentsByHive.value("h");
    ASSERT_EQ(markers.size(), 4u);
    const std::vector<std::pair<QDateTime, QString>> expected{
        {at(2026, 2, 10), QStringLiteral("Oxalic acid")},
        {at(2026, 3, 5), QStringLiteral("Manual treatment")},
        {at(2026, 3, 20), QStringLiteral("Oxalic acid")},
        {at(2026, 3, 20), QStringLiteral("Manual treatment")}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(markers[i].date, expected[i].first) << i;
        EXPECT_EQ(markers[i].label, expected[i].second) << i;
    }
    ASSERT_EQ(d.effectiveness.size(), 4u);
    EXPECT_EQ(d.effectiveness[0].marker.label, QStringLiteral("Manual treatment")) << "newest first";
    EXPECT_EQ(d.effectiveness[0].before, 1);
    EXPECT_EQ(d.effectiveness[2].before, 7) << "the last count of 1 March, the event's";
    EXPECT_EQ(d.effectiveness[2].after, 1);
    EXPECT_EQ(d.effectiveness[3].before, 9);
    EXPECT_EQ(d.effectiveness[3].after, 4) << "the first count of 1 March, the first inspection's";
}

// Years of visits to many hives are stored as they were typed, the hives' visits interleaved:
// each hive keeps only its own counts, in time order, at one instant in the order they were stored
// (the later record here has the id that sorts first), and the counts around each treatment are
// its own hive's.
TEST_F(VarroaTest, CountsOfHivesStoredInterleavedComeApartInTimeOrder) {
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    count("h", at(2026, 3, 5), 4);
    count("free", at(2026, 3, 1), 2);
    count("h", at(2026, 2, 1), 8);
    count("gone", at(2026, 1, 1), 6);
    // Lies between free's treatment of 10 February and its count of 1 March. Having no number, it
    // must not end the search for the count after, which is 2.
    count("free", at(2026, 2, 15), std::nullopt);
    count("h", at(2026, 3, 9), 1);
    count("free", at(2026, 1, 10), 5);
    count("far", at(2026, 3, 5), 3);
    // As text, i10 sorts before i9, so settling ties by id would put 11 before 12. The order of
    // storage puts 12 first, and the treatment of 6 March then takes 12 as its count after.
    count("h", at(2026, 3, 7), 12); // i9
    count("h", at(2026, 3, 7), 11); // i10
    event("free", HiveEventType::miteCount, at(2026, 2, 1), 9);
    treat("h", at(2026, 3, 6));
    treat("free", at(2026, 2, 10));
    winter("far", 2025, WinterOutcome::survived);

    struct Case {
        const char* name;
        std::optional<QString> scope;
        std::map<QString, std::vector<VarroaCountPoint>> counts;
    };
    const std::vector<VarroaCountPoint> h{{at(2026, 2, 1), 8},
                                          {at(2026, 3, 5), 4},
                                          {at(2026, 3, 7), 12},
                                          {at(2026, 3, 7), 11},
                                          {at(2026, 3, 9), 1}};
    const std::vector<VarroaCountPoint> free{{at(2026, 1, 10), 5}, {at(2026, 2, 1), 9}, {at(2026, 3, 1), 2}};
    const std::vector<Case> cases{
        {"the whole apiary",
         std::nullopt,
         {{"h", h}, {"free", free}, {"far", {{at(2026, 3, 5), 3}}}, {"gone", {{at(2026, 1, 1), 6}}}}},
        {"one place", QStringLiteral("home"), {{"h", h}, {"free", free}}},
    };
    for (const Case& c : cases) {
        const VarroaAnalysisData d = build(c.scope);
        // The loop below looks up just the expected hives, so the size is what catches an extra
        // one.
        EXPECT_EQ(std::size_t(d.miteCountsByHive.size()), c.counts.size()) << c.name;
        for (const auto& [hive, points] : c.counts)
            EXPECT_EQ(d.miteCountsByHive.value(hive), points) << c.name << ": " << hive.toStdString();
        ASSERT_EQ(d.effectiveness.size(), 2u) << c.name;
        EXPECT_EQ(d.effectiveness[0].marker.hiveId, QStringLiteral("h")) << c.name;
        EXPECT_EQ(d.effectiveness[0].before, 4) << c.name;
        EXPECT_EQ(d.effectiveness[0].after, 12) << c.name << ": the first stored of the two at one instant";
        EXPECT_EQ(d.effectiveness[1].marker.hiveId, QStringLiteral("free")) << c.name;
        EXPECT_EQ(d.effectiveness[1].before, 9) << c.name << ": the event's count";
        EXPECT_EQ(d.effectiveness[1].after, 2) << c.name;
    }
    const VarroaAnalysisData all = build();
    ASSERT_EQ(all.winterOutcomes.size(), 1u);
    EXPECT_EQ(all.winterOutcomes[0].preWinterCount, std::nullopt) << "Far's only count is after its winter";
}

// Hives of both hemispheres in one report, winters of the same year: each takes its own cut; a
// winter whose outcome a newer build wrote is left out, not the report.
TEST_F(VarroaTest, WintersOfOneYearTakeTheCutOfTheirHemisphere) {
    // This hive carries its own southern latitude, which must win over the 52.0 given to build; h
    // is cut as a northern hive.
    db().execute(QStringLiteral("UPDATE hives SET latitude = -34 WHERE id = 'free'"));
    for (const char* hive : {"h", "free"}) {
        // The three counts sit around the two cuts: 3 before 1 May, 5 between 1 May and 1
        // November, 9 after both. The count reported for 2025 therefore tells which cut was used.
        count(hive, at(2025, 4, 20), 3);
        count(hive, at(2025, 6, 1), 5);
        count(hive, at(2025, 12, 1), 9);
    }
    winter("free", 2025, WinterOutcome::survived);
    winter("h", 2025, WinterOutcome::died);
    winter("h", 2024, WinterOutcome::weakened);
    winter("free", 2024, WinterOutcome::died);
    db().execute(
        QStringLiteral("UPDATE hive_winter_configs SET outcome = 'thawed' WHERE hive_id = 'free' AND "
                       "winter_start_year = 2024"));
    const VarroaAnalysisData d = build(QStringLiteral("home"), 52.0);
    ASSERT_EQ(d.winterOutcomes.size(), 3u);
    EXPECT_EQ(d.winterOutcomes[0].hiveName, QStringLiteral("Free"));
    EXPECT_EQ(d.winterOutcomes[0].outcome, WinterOutcome::survived);
    EXPECT_EQ(d.winterOutcomes[0].preWinterCount, 3) << "south: before 1 May";
    EXPECT_EQ(d.winterOutcomes[1].hiveName, QStringLiteral("Blue"));
    EXPECT_EQ(d.winterOutcomes[1].outcome, WinterOutcome::died);
    EXPECT_EQ(d.winterOutcomes[1].preWinterCount, 5) << "north: before 1 November";
    EXPECT_EQ(d.winterOutcomes[2].winterStartYear, 2024);
    // The cut for this winter is in 2024 and the counts begin in April 2025, so there is no number
    // to show, but the winter itself stays in the list.
    EXPECT_EQ(d.winterOutcomes[2].preWinterCount, std::nullopt);
}

// Runs the fixture by time zone, since the tests on it place records within an hour, or one
// second, of a local change of date.
class VarroaZones : public InEveryZone<VarroaTest> {};

TEST_P(VarroaZones, ThePreWinterCutFollowsTheHemisphere) {
    struct Case {
        const char* name;
        std::optional<double> latitude;
        QDateTime lastCount;
        std::optional<int> pre;
    };
    // startOfDay gives the first instant of the date in the local zone, which is not 00:00 where a
    // clock change skips midnight. The cut is exclusive: a count at that instant is not used and
    // the 7 of 1 March is taken, while a count one second earlier gives 2.
    const std::vector<Case> cases{
        {"north: 00:00 on 1 November is not pre-winter", 52.0, QDate(2025, 11, 1).startOfDay(), 7},
        {"north: a second before", 52.0, QDate(2025, 11, 1).startOfDay().addSecs(-1), 2},
        {"south: 00:00 on 1 May is not", -34.0, QDate(2025, 5, 1).startOfDay(), 7},
        {"south: a second before", -34.0, QDate(2025, 5, 1).startOfDay().addSecs(-1), 2},
    };
    for (const Case& c : cases) {
        // The cases share one database, so the counts and winters of the previous case must go
        // first, or a leftover count could be the latest before the cut.
        db().execute(QStringLiteral("DELETE FROM hive_inspections"));
        db().execute(QStringLiteral("DELETE FROM hive_winter_configs"));
        count("h", at(2025, 3, 1), 7);
        count("h", c.lastCount, 2);
        winter("h", 2025, WinterOutcome::survived);
        winter("h", 2024, std::nullopt);
        const VarroaAnalysisData d = build(QStringLiteral("home"), c.latitude);
        ASSERT_EQ(d.winterOutcomes.size(), 1u) << c.name << ": no outcome, no point";
        EXPECT_EQ(d.winterOutcomes[0].preWinterCount, c.pre) << c.name;
    }
}
VD_IN_EVERY_ZONE(VarroaZones);

TEST_F(VarroaTest, WintersOfAnotherPlaceStayOutAndTheNewestComesFirst) {
    winter("far", 2025, WinterOutcome::died);
    winter("h", 2023, WinterOutcome::weakened);
    winter("free", 2025, WinterOutcome::died);
    const VarroaAnalysisData d = build(QStringLiteral("home"));
    ASSERT_EQ(d.winterOutcomes.size(), 2u);
    EXPECT_EQ(d.winterOutcomes[0].hiveName, QStringLiteral("Free"));
    EXPECT_EQ(d.winterOutcomes[0].preWinterCount, std::nullopt);
    EXPECT_EQ(d.winterOutcomes[1].winterStartYear, 2023);
}

TEST_P(VarroaZones, AHiveIsOverdueOnlyPastTheStaleDays) {
    const QDate today = QDate(2026, 6, 15);
    // Two hives that must not be listed: an archived one, though its last visit is 90 days old,
    // and one with no visit, which has no date to count from.
    addHive(db(), QStringLiteral("old"), QStringLiteral("Old"), QStringLiteral("home"), HiveStatus::archived);
    addHive(db(), QStringLiteral("never"), QStringLiteral("Never"), QStringLiteral("home"));
    count("h", QDateTime(today.addDays(-14), QTime(23, 0)), std::nullopt); // at the limit: not yet
    // Today is 15 June, so this is 31 May, 15 days back and one over the limit, while h was last
    // seen on 1 June. The visit of 30 days ago is older and must not date the gap.
    count("free", QDateTime(today.addDays(-15), QTime(0, 30)), std::nullopt);
    count("free", QDateTime(today.addDays(-30), QTime(8, 0)), std::nullopt);
    count("old", QDateTime(today.addDays(-90), QTime(8, 0)), std::nullopt);
    count("far", QDateTime(today.addDays(-60), QTime(8, 0)), std::nullopt);
    // An older visit that counted mites: its count is charted, the later visit still dates the gap.
    count("free", QDateTime(today.addDays(-40), QTime(8, 0)), 7);
    const VarroaAnalysisData d = build(QStringLiteral("home"));
    ASSERT_EQ(d.miteCountsByHive.value(QStringLiteral("free")).size(), 1u);
    EXPECT_EQ(d.miteCountsByHive.value(QStringLiteral("free")).front().count, 7);
    ASSERT_EQ(d.inspectionGaps.size(), 1u)
        << "not at the limit, not archived, not never inspected, not elsewhere";
    EXPECT_EQ(d.inspectionGaps[0].hiveName, QStringLiteral("Free"));
    EXPECT_EQ(d.inspectionGaps[0].daysSince, 15);
    EXPECT_EQ(d.inspectionGaps[0].lastInspection, QDateTime(today.addDays(-15), QTime(0, 30)));
    EXPECT_TRUE(d.hasGaps());
}

} // namespace
} // namespace vd
