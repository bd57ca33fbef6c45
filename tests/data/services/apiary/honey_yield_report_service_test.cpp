/*
 * Stores harvests in a temporary database, builds the yearly honey report from them and checks its
 * totals, yield by hive, floral mix, series and lifetime. Harvests go straight into the tables,
 * and raw SQL then gives them values or types that the helpers do not offer. Several tests build
 * the report both whole and as its first page and demand the same doubles to the last bit, so the
 * order in which harvests are inserted is part of those tests. One test is repeated over time
 * zones. The last writes whole reports as text and compares them with a committed file.
 */
#include "data/services/apiary/honey_yield_report_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/honey_harvest_allocations_table.h"
#include "platform/asset_folder.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"
#include "synthetic/synthetic_apiary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// Defaults to 10 lb with everything else empty, so a test names only what it is about. Without a
// hive the harvest is a pull of the whole apiary, which share() can then divide. The time has no
// useful default and must be given.
struct YieldHarvest {
    std::optional<QString> hive{};
    QDateTime at{};
    double weight = 10;
    HoneyUnit unit = HoneyUnit::lb;
    std::optional<FloralClass> floral{};
    std::optional<QString> source{};
    std::optional<FloralAttestation> attestation{};
    std::optional<std::int64_t> frames{};
    std::optional<HoneyColor> color{};
    std::optional<double> brix{};
};

class HoneyYieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        addGardenProfile(db());
        addProperty(db(), QStringLiteral("home"));
        addProperty(db(), QStringLiteral("away"), 1);
        addHive(db(), QStringLiteral("a"), QStringLiteral("Alpha"), QStringLiteral("home"));
        addHive(db(), QStringLiteral("b"), QStringLiteral("Beta"), QStringLiteral("home"));
        // A hive without a place is not limited to the report on every place: its harvests also
        // count when the report is scoped to home, as the cases with Free below show.
        addHive(db(), QStringLiteral("free"), QStringLiteral("Free"), std::nullopt);
        addHive(db(), QStringLiteral("far"), QStringLiteral("Far"), QStringLiteral("away"));
    }
    GardenDatabase& db() { return temp.db(); }
    // Noon keeps each date well away from midnight, so tests that are not about the edge of a year
    // stay clear of it.
    static QDateTime on(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(12, 0)); }
    // Writes the row directly, with no service to check or complete it, and returns its id for
    // share() or for SQL. The counter is shared with share(), so the numbers in the ids run on
    // across both, such as hv1, al2, hv3.
    QString harvest(const YieldHarvest& h) {
        const QString id = QStringLiteral("hv%1").arg(++ids);
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = id,
                                                           .hiveId = h.hive,
                                                           .harvestedAt = h.at,
                                                           .weight = h.weight,
                                                           .unit = h.unit,
                                                           .framesPulled = h.frames,
                                                           .brix = h.brix,
                                                           .color = h.color,
                                                           .floralClass = h.floral,
                                                           .monofloralSource = h.source,
                                                           .floralAttestation = h.attestation});
        return id;
    }
    // The fraction is stored unchecked, which lets the cases below use 0, a negative number and
    // one above 1.
    void share(const QString& harvestId, const QString& hive, double fraction) {
        db().honeyHarvestAllocations().insert(
            HoneyHarvestAllocationsCompanion{.id = QStringLiteral("al%1").arg(++ids),
                                             .harvestId = harvestId,
                                             .hiveId = hive,
                                             .fraction = fraction});
    }
    // Uses a new service object for every report, so nothing held in the object can pass from one
    // build to the next.
    HoneyYieldReportData build(int year, std::optional<Units> units = Units::imperial,
                               std::optional<QString> scope = std::nullopt) {
        return HoneyYieldReportService(db()).build(year, units, scope);
    }
    // Finds the first row with that name, or null. The pointer points into the report passed in,
    // so that report has to be a variable that outlives it, not a temporary. Names need not be
    // unique: two unreadable hives give two rows called Unknown hive.
    static const HiveYieldSummary* row(const HoneyYieldReportData& d, const QString& name) {
        for (const auto& r : d.perHive)
            if (r.hiveName == name)
                return &r;
        return nullptr;
    }

    TempDatabase temp;
    int ids = 0;
};

TEST_F(HoneyYieldTest, AnEmptyYearStillHasItsFiveMixYearsAndTheSeries) {
    // The one harvest lies in 2020, a year before the five mix years 2021 to 2025 begin. It has a
    // brix value and a frame count, so it must appear in both series and in the lifetime but in no
    // figure of 2025 or of the mix.
    harvest({.hive = "a", .at = on(2020, 6, 1), .floral = FloralClass::wildflower, .frames = 2, .brix = 81});
    for (const auto& [units, label] : {std::pair{Units::imperial, "lb"}, std::pair{Units::metric, "kg"}}) {
        const HoneyYieldReportData d = build(2025, units);
        EXPECT_EQ(d.totalAmount, 0);
        EXPECT_EQ(d.unitLabel, QString::fromLatin1(label));
        EXPECT_EQ(d.totalLb, 0);
        EXPECT_TRUE(d.perHive.empty() && d.floralSources.empty() && d.harvestRows.empty());
        EXPECT_TRUE(d.colorCounts.empty() && d.labConfirmedHarvests.empty());
        ASSERT_EQ(d.varietalMix.size(), 5u);
        EXPECT_EQ(d.varietalMix.front().year, 2021);
        EXPECT_EQ(d.varietalMix.back().totalLb(), 0);
        EXPECT_EQ(d.brixSeries.size(), 1u);
        EXPECT_EQ(d.yieldPerFrameSeries.size(), 1u);
        // Nothing was harvested in 2024, so there is no prior amount at all, rather than an amount
        // of 0.
        EXPECT_EQ(d.priorYearAmount, std::nullopt);
        EXPECT_EQ(d.yearsWithData, 1);
        // The average divides by the years that have harvests, not by the years passed: one year,
        // so it equals the lifetime.
        EXPECT_EQ(d.averagePerYear, d.lifetimeAmount);
    }
}

TEST_F(HoneyYieldTest, APriorYearOfNoneDiffersFromAPriorYearOfZero) {
    harvest({.hive = "a", .at = on(2025, 6, 1)});
    EXPECT_EQ(build(2025).priorYearLb, std::nullopt);
    // A stored harvest of weight 0 is enough to make 2024 a year with data, and the prior amount
    // turns from none into 0.
    harvest({.hive = "a", .at = on(2024, 6, 1), .weight = 0});
    const HoneyYieldReportData d = build(2025);
    EXPECT_EQ(d.priorYearLb, 0.0);
    EXPECT_EQ(d.priorYearAmount, 0.0);
    EXPECT_EQ(d.priorYearUnitLabel, QStringLiteral("lb"));
}

TEST_F(HoneyYieldTest, ApiaryPullsAreSharedOutByTheirAllocations) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, double>> shares;
        std::vector<std::pair<QString, double>> lb; // expected rows by name
    };
    // Of a 10 lb pull, what is not shared out goes to the Apiary row: 0.5 and 0.3 leave 2 lb.
    // Shares that add up to more than the whole are not scaled down, so 0.7 and 0.7 give 7 lb each
    // and no Apiary row. A fraction of 0 or less is ignored and one above 1 counts as 1.
    const std::vector<Case> cases{
        {"0.5 and 0.3", {{"a", 0.5}, {"b", 0.3}}, {{"Alpha", 5}, {"Beta", 3}, {"Apiary", 2}}},
        {"0.7 and 0.7", {{"a", 0.7}, {"b", 0.7}}, {{"Alpha", 7}, {"Beta", 7}}},
        {"0 and below", {{"a", 0}, {"b", -1}}, {{"Apiary", 10}}},
        {"above 1", {{"a", 1.5}}, {{"Alpha", 10}}},
        {"an unknown hive", {{"far", 0.5}}, {{"Apiary", 5}, {"Unknown hive", 5}}},
    };
    for (const Case& c : cases) {
        // Each case starts without harvests. The shares go first because they refer to the
        // harvests.
        db().execute(QStringLiteral("DELETE FROM honey_harvest_allocations"));
        db().execute(QStringLiteral("DELETE FROM honey_harvests"));
        const QString pull = harvest({.at = on(2025, 7, 1), .weight = 10});
        for (const auto& [hive, f] : c.shares)
            share(pull, hive, f);
        // The scope is what makes the last case work: the hive called far is at the other place,
        // so for home its half is credited to an unknown hive. The pull itself has no hive and
        // still counts for home.
        const HoneyYieldReportData d = build(2025, Units::imperial, QStringLiteral("home"));
        ASSERT_EQ(d.perHive.size(), c.lb.size()) << c.name;
        for (std::size_t i = 0; i < c.lb.size(); ++i) {
            EXPECT_EQ(d.perHive[i].hiveName, c.lb[i].first) << c.name;
            EXPECT_NEAR(d.perHive[i].lb, c.lb[i].second, 1e-9) << c.name;
        }
        // The total comes from the pull's weight, not from the rows above it, so it stays 10 even
        // where the rows add up to 14.
        EXPECT_EQ(d.totalLb, 10) << c.name;
    }
}

TEST_F(HoneyYieldTest, AHiveWithItsOwnHarvestAndAShareIsApproximateInTheProfileUnit) {
    harvest({.hive = "a", .at = on(2025, 6, 1), .weight = 4, .unit = HoneyUnit::kg});
    harvest({.hive = "b", .at = on(2025, 6, 2), .weight = 2, .unit = HoneyUnit::kg});
    const QString pull = harvest({.at = on(2025, 7, 1), .weight = 10});
    share(pull, "a", 0.5);
    const HoneyYieldReportData d = build(2025, Units::metric);
    const HiveYieldSummary* alpha = row(d, "Alpha");
    ASSERT_TRUE(alpha);
    // Alpha's own 4 kg were weighed, but its part of the pull is an estimate, and that marks the
    // whole row as approximate. Beta has only its own harvest and stays exact.
    EXPECT_TRUE(alpha->approximate);
    EXPECT_EQ(alpha->unitLabel, QStringLiteral("kg"));
    // Half of 10 lb is 5 lb, or about 2.27 kg, on top of Alpha's own 4 kg: about 6.27 kg.
    EXPECT_NEAR(alpha->amount, 4 + 5 * 0.45359237, 1e-9);
    // The shared pull counts as one of the hive's harvests. It counts again on the Apiary row,
    // which holds the other half, so these counts can add up to more than the harvests stored.
    EXPECT_EQ(alpha->harvestCount, 2);
    const HiveYieldSummary* beta = row(d, "Beta");
    ASSERT_TRUE(beta);
    EXPECT_FALSE(beta->approximate);
    EXPECT_EQ(beta->amount, 2);
    const HiveYieldSummary* apiary = row(d, "Apiary");
    ASSERT_TRUE(apiary);
    EXPECT_EQ(apiary->harvestCount, 1);
    EXPECT_EQ(d.harvestRows.front().hiveName, QStringLiteral("Apiary")) << "newest first";
    EXPECT_EQ(d.harvestRows.back().amount, 4);
}

TEST_F(HoneyYieldTest, UnitsByWhatTheYearHolds) {
    // 2025 holds volumes alone, while 2024 mixes a volume with a mass.
    harvest({.hive = "a", .at = on(2025, 6, 1), .weight = 1, .unit = HoneyUnit::gallon});
    harvest({.hive = "a", .at = on(2025, 6, 2), .weight = 1, .unit = HoneyUnit::gallon});
    harvest({.hive = "a", .at = on(2024, 6, 2), .weight = 1, .unit = HoneyUnit::gallon});
    harvest({.hive = "a", .at = on(2024, 6, 3), .weight = 10, .unit = HoneyUnit::lb});
    // With volumes alone the year is added up as a volume, in gallons or litres by the unit
    // system, and no mass has to be worked out. The total therefore stays exact.
    const HoneyYieldReportData gal = build(2025);
    EXPECT_EQ(gal.unitLabel, QStringLiteral("gal"));
    EXPECT_EQ(gal.totalAmount, 2);
    EXPECT_FALSE(gal.approximate);
    EXPECT_EQ(build(2025, Units::metric).unitLabel, QStringLiteral("L"));
    // A gallon and 10 lb can be added only after the gallon is turned into a mass, so the year is
    // shown in pounds and marked approximate. The lifetime holds the same mixture and is marked
    // too.
    const HoneyYieldReportData mixed = build(2024);
    EXPECT_EQ(mixed.unitLabel, QStringLiteral("lb"));
    EXPECT_TRUE(mixed.approximate);
    EXPECT_TRUE(mixed.lifetimeApproximate);
    // The oldest row of 2024 is the gallon harvest. A single row needs no common unit, so it keeps
    // its own.
    EXPECT_EQ(mixed.harvestRows.back().unitLabel, QStringLiteral("gal")) << "a row alone, never approximate";
}

TEST_F(HoneyYieldTest, FloralBucketsComparedAfterTrimmingWithCase) {
    using F = FloralClass;
    // Trimmed, this name equals that of the honeydew below, and both land in one bucket of 5 + 3 =
    // 8 lb although their floral classes differ.
    harvest({.hive = "a",
             .at = on(2025, 6, 1),
             .weight = 5,
             .floral = F::monofloral,
             .source = " Clover ",
             .attestation = FloralAttestation::labConfirmed});
    harvest({.hive = "a",
             .at = on(2025, 6, 2),
             .weight = 3,
             .floral = F::honeydew,
             .source = "Clover",
             .attestation = FloralAttestation::labConfirmed});
    // The lower case makes this a bucket of its own, and no attestation is given for it.
    harvest({.hive = "a", .at = on(2025, 6, 3), .weight = 4, .floral = F::monofloral, .source = "clover"});
    // A wildflower harvest goes by its class: the source stored with it is ignored.
    harvest({.hive = "a", .at = on(2025, 6, 4), .weight = 1, .floral = F::wildflower, .source = "Clover"});
    harvest({.hive = "a", .at = on(2025, 6, 5), .weight = 2});
    harvest({.hive = "a", .at = on(2025, 6, 6), .weight = 6, .floral = F::honeydew});
    const HoneyYieldReportData d = build(2025);
    // The rows are kept in the report's order, so the comparison also checks that the heaviest
    // comes first.
    std::vector<std::pair<QString, double>> got;
    for (const auto& s : d.floralSources)
        got.emplace_back(HoneyYieldLabels::bucketLabel({s.kind, s.name}), s.lb);
    EXPECT_EQ(got,
              (std::vector<std::pair<QString, double>>{
                  {"Clover", 8}, {"Honeydew", 6}, {"clover", 4}, {"Unclassified", 2}, {"Wildflower", 1}}));
    // Both harvests of the Clover bucket are confirmed by a lab; a single one without that would
    // clear the flag.
    EXPECT_TRUE(d.floralSources[0].allLabConfirmed);
    EXPECT_FALSE(d.floralSources[2].allLabConfirmed);
    EXPECT_EQ(d.labConfirmedHarvests.size(), 2u) << "lab-confirmed attestation";
    // Honeydew counts with the monofloral batches, named or not: 5 + 3 + 4 + 6 lb make the 18
    // below, and the first two are the lab-confirmed ones.
    EXPECT_EQ(d.monofloralBatches, 4);
    EXPECT_EQ(d.monofloralLabConfirmed, 2);
    EXPECT_EQ(d.monofloralAmount, 18);
    EXPECT_EQ(d.varietalMix.back().lbByLabel.size(), 4u) << "no floral class, not in the mix";
    // All 21 lb of the year less the 2 lb without a floral class.
    EXPECT_EQ(d.varietalMix.back().totalLb(), 19);
    // The last row is the oldest harvest, that of 1 June; the label trims its stored name.
    EXPECT_EQ(HoneyYieldLabels::floralSourceLabel(d.harvestRows.back().harvest),
              QStringLiteral("Clover · lab-confirmed"));
    // Counted from the newest, index 3 is the harvest of 3 June. It has no stored attestation, and
    // the label treats that as the keeper's own word.
    EXPECT_EQ(HoneyYieldLabels::floralSourceLabel(d.harvestRows[3].harvest),
              QStringLiteral("clover · self-declared"));
}

TEST_F(HoneyYieldTest, WithoutAFloralClassThereAreNoFloralSources) {
    harvest({.hive = "a", .at = on(2025, 6, 1), .frames = 0, .color = HoneyColor::amber});
    harvest({.hive = "a", .at = on(2025, 6, 2), .frames = 4, .color = HoneyColor::amber});
    const HoneyYieldReportData d = build(2025);
    // When no harvest of the year has a floral class the list is empty, instead of one
    // Unclassified row that holds everything. That row appears only beside classified harvests, as
    // in the test above.
    EXPECT_TRUE(d.floralSources.empty());
    EXPECT_EQ(d.colorCounts.at(HoneyColor::amber), 2);
    ASSERT_EQ(d.yieldPerFrameSeries.size(), 1u) << "0 frames is no point";
    // The default 10 lb over 4 frames. The harvest with 0 frames is left out, as dividing by it
    // gives no usable value.
    EXPECT_EQ(d.yieldPerFrameSeries[0].value, 2.5);
    EXPECT_EQ(HoneyYieldLabels::gradeLabel(HoneyColor::extraLightAmber), QStringLiteral("Extra Light Amber"));
    // Checked while compiling, so gradeStyle has to stay usable in a constant expression.
    static_assert(HoneyYieldLabels::gradeStyle(HoneyColor::darkAmber).rgb == 0x7A4A1F);
}

// Every harvest counts toward the lifetime, the years and the series by a few of its columns; the
// year's own come whole, lab details and notes included, newest first, and a harvest whose counted
// columns do not read is left out of every figure.
TEST_F(HoneyYieldTest, TheYearsHarvestsComeWholeAndEveryYearCounts) {
    harvest({.hive = "a", .at = on(2023, 6, 1), .weight = 2, .floral = FloralClass::wildflower});
    harvest({.hive = "b", .at = on(2024, 6, 1), .weight = 3, .brix = 80});
    const QString labbed = harvest({.hive = "a",
                                    .at = on(2025, 6, 1),
                                    .weight = 4,
                                    .floral = FloralClass::monofloral,
                                    .source = QStringLiteral("Clover"),
                                    .attestation = FloralAttestation::labConfirmed});
    // The harvest helper has no fields for notes or the lab's name, so they are added by SQL.
    db().execute(QStringLiteral("UPDATE honey_harvests SET notes = 'Spring flow', lab_name = 'Pollen lab' "
                                "WHERE id = ?"),
                 {labbed});
    harvest({.hive = "b", .at = on(2025, 7, 1), .weight = 6, .frames = 3});
    const QString odd = harvest({.hive = "b", .at = on(2024, 8, 1), .weight = 7});
    // SQLite keeps text that it cannot turn into a number as text, even in a numeric column, and
    // so the row holds a weight that does not read.
    db().execute(QStringLiteral("UPDATE honey_harvests SET weight = 'heavy' WHERE id = ?"), {odd});
    // The first moment of the year is the year's, the last before it the year before's.
    harvest({.hive = "a", .at = QDate(2025, 1, 1).startOfDay(), .weight = 1});
    // One second before local midnight, so these two harvests sit on either side of the year's
    // edge.
    harvest({.hive = "a", .at = QDate(2025, 1, 1).startOfDay().addSecs(-1), .weight = 0.5});

    const HoneyYieldReportData d = build(2025);
    // 4 + 6 + 1 lb: the harvest at the very start of the year is in, the one a second earlier is
    // not.
    EXPECT_DOUBLE_EQ(d.totalLb, 11);
    // 2 lb of 2023, 3 and 0.5 of 2024 and the 11 of 2025. The 7 lb whose weight was overwritten
    // are missing.
    EXPECT_DOUBLE_EQ(d.lifetimeAmount, 16.5) << "the unreadable weight counts nowhere";
    EXPECT_EQ(d.yearsWithData, 3);
    // The 3 lb and the 0.5 lb from just before midnight. The fallback of -1 makes a missing value
    // fail the check instead of throwing.
    EXPECT_DOUBLE_EQ(d.priorYearLb.value_or(-1), 3.5);
    ASSERT_EQ(d.harvestRows.size(), 3u);
    EXPECT_EQ(d.harvestRows[0].harvest.harvestedAt, on(2025, 7, 1)) << "newest first";
    EXPECT_EQ(d.harvestRows[1].harvest.notes, QStringLiteral("Spring flow"));
    EXPECT_EQ(d.harvestRows[1].harvest.labName, QStringLiteral("Pollen lab"));
    EXPECT_EQ(d.harvestRows[2].harvest.harvestedAt, QDate(2025, 1, 1).startOfDay());
    ASSERT_EQ(d.labConfirmedHarvests.size(), 1u);
    EXPECT_EQ(d.labConfirmedHarvests[0].id, labbed);
    ASSERT_EQ(d.brixSeries.size(), 1u);
    EXPECT_EQ(d.brixSeries[0].date, on(2024, 6, 1));
    ASSERT_EQ(d.yieldPerFrameSeries.size(), 1u);
    // 6 lb over 3 frames, from the one harvest with a frame count.
    EXPECT_DOUBLE_EQ(d.yieldPerFrameSeries[0].value, 2);
    ASSERT_EQ(d.varietalMix.size(), 5u);
    // The mix runs from 2021 to 2025, so index 2 is 2023 and index 4 the report's own year. The
    // other harvests of 2025 have no floral class and add no label.
    EXPECT_EQ(d.varietalMix[2].lbByLabel.size(), 1u) << "2023's wildflower";
    EXPECT_EQ(d.varietalMix[4].lbByLabel.size(), 1u) << "2025's clover";
}

// The report's first page, read by a few columns of every harvest, gives the totals, lifetime and
// yield by hive of the whole answer to the last bit, in each unit system and scope and after writes:
// amounts whose sum depends on their order, ties of time stored out of order, mass with volume,
// shared apiary pulls, an unknown hive and another place's hive.
TEST_F(HoneyYieldTest, TheFirstPageGivesTheWholeAnswersFiguresAtopTheReport) {
    // The two reads are compared with plain equality, not with a tolerance, so a first page that
    // added the same harvests in another order could fail. The text built for each combination
    // names it in the failure message.
    const auto check = [&](const char* when) {
        // 2026 has no harvest when the first check runs and gets one before the second, so both an
        // empty year and a newly filled one are covered.
        for (const int year : {2023, 2024, 2025, 2026})
            for (const std::optional<Units> units :
                 {std::optional(Units::imperial), std::optional(Units::metric), std::optional<Units>()})
                for (const std::optional<QString>& scope :
                     {std::optional<QString>(), std::optional(QStringLiteral("home"))}) {
                    const HoneyYieldReportData whole = build(year, units, scope);
                    const HoneyYieldReportData first =
                        HoneyYieldReportService(db()).firstPage(year, units, scope);
                    const std::string what = std::string(when) + " " + std::to_string(year) +
                                             (scope ? " home" : " everywhere") +
                                             (units ? std::to_string(int(*units)) : std::string(" no units"));
                    EXPECT_TRUE(first.sameTopAs(whole)) << what;
                    EXPECT_EQ(first.totalAmount, whole.totalAmount) << what;
                    EXPECT_EQ(first.lifetimeAmount, whole.lifetimeAmount) << what;
                    EXPECT_EQ(first.averagePerYear, whole.averagePerYear) << what;
                    EXPECT_EQ(first.priorYearLb, whole.priorYearLb) << what;
                    ASSERT_EQ(first.perHive.size(), whole.perHive.size()) << what;
                    for (std::size_t i = 0; i < whole.perHive.size(); ++i) {
                        EXPECT_EQ(first.perHive[i].hiveName, whole.perHive[i].hiveName) << what;
                        EXPECT_EQ(first.perHive[i].amount, whole.perHive[i].amount) << what;
                    }
                }
    };
    // Decimal fractions such as these have no exact binary form. Each addition rounds, and the
    // last bits of a sum depend on the order of its terms.
    const double tenths[] = {0.1, 0.2, 0.3, 0.7, 1.1, 2.3, 0.05, 3.3};
    int n = 0;
    // Twelve harvests on successive days of May. The members of a braced list are evaluated from
    // left to right, so the day uses n before the weight increments it.
    for (const int y : {2023, 2024, 2025})
        for (const char* hive : {"a", "b", "free", "far"})
            harvest(
                {.hive = QString::fromLatin1(hive), .at = on(y, 5, 1 + n % 20), .weight = tenths[n++ % 8]});
    // Written after, at the same moment as the first: the time's ties go in stored order.
    harvest({.hive = "b", .at = on(2025, 5, 1), .weight = 0.3, .unit = HoneyUnit::kg});
    // Shares its moment with the very first harvest, hive a on 1 May 2023, and as a volume among
    // masses it makes that year's total an approximate one.
    harvest({.hive = "a", .at = on(2023, 5, 1), .weight = 0.1, .unit = HoneyUnit::gallon});
    const QString pull = harvest({.at = on(2025, 8, 1), .weight = 7.7});
    // Half of the 7.7 lb stays with the apiary. The share of far belongs to a known hive in the
    // report on every place and to an unknown one in the report on home.
    share(pull, "a", 0.3);
    share(pull, "far", 0.2);
    // A harvest of a hive no longer there (written as another program might).
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    harvest({.hive = "gone", .at = on(2025, 8, 2), .weight = 0.9});
    // SQLite does not check the rows already stored when enforcement is turned on again, so the
    // harvest of the missing hive remains.
    db().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    db().execute(QStringLiteral("UPDATE honey_harvests SET moisture_pct = 17.9 WHERE unit = 'gallon'"));
    db().execute(QStringLiteral("UPDATE honey_harvests SET moisture_pct = 21 WHERE unit = 'kg'"));
    check("written");
    // The first harvest of 2026, in litres. The statement that clears its hive below turns it into
    // an apiary pull without shares.
    const QString later =
        harvest({.hive = "b", .at = on(2026, 1, 1), .weight = 0.7, .unit = HoneyUnit::liter});
    // Written past the service, so a first page that relied on figures kept from the first check
    // would now differ from the whole answer.
    db().execute(QStringLiteral("UPDATE honey_harvests SET weight = weight + 0.1 WHERE hive_id = 'a'"));
    // Takes out one row, the 0.05 lb of 2024; Free's other harvests weigh 0.3 lb.
    db().execute(QStringLiteral("DELETE FROM honey_harvests WHERE hive_id = 'free' AND weight < 0.2"));
    db().execute(QStringLiteral("UPDATE honey_harvests SET hive_id = NULL WHERE id = ?"), {later});
    check("changed");
    // The comparison itself tells two years apart.
    EXPECT_FALSE(
        HoneyYieldReportService(db()).firstPage(2024, Units::imperial, std::nullopt).sameTopAs(build(2025)));
}

// Harvests of one moment count in the order they were written on the first page as in the whole
// answer, whichever hives they are of: the sum of three amounts that depends on their order, and the
// yield by hive of two hives with the same weight, the one written first first.
TEST_F(HoneyYieldTest, HarvestsOfOneMomentCountInTheOrderTheyWereWritten) {
    // Three different hives at one moment: a read that went hive by hive would add these weights
    // in another order than they were written.
    harvest({.hive = "free", .at = on(2025, 6, 1), .weight = 0.1});
    harvest({.hive = "a", .at = on(2025, 6, 1), .weight = 0.7});
    harvest({.hive = "b", .at = on(2025, 6, 1), .weight = 0.2});
    // In 2024 both hives reach 0.4 + 1.5 = 1.9 lb, so weight cannot rank them. At the earlier
    // moment b was written first, which puts Beta ahead, although at the later moment a was.
    harvest({.hive = "b", .at = on(2024, 6, 1), .weight = 0.4});
    harvest({.hive = "a", .at = on(2024, 6, 1), .weight = 0.4});
    harvest({.hive = "a", .at = on(2024, 6, 2), .weight = 1.5});
    harvest({.hive = "b", .at = on(2024, 6, 2), .weight = 1.5});
    // The hives are listed by name in the order expected. Free appears for home as well, being a
    // hive without a place.
    struct Case {
        int year;
        std::optional<QString> scope;
        std::vector<QString> hives; // heaviest first
    };
    const Case cases[] = {
        {2025, std::nullopt, {"Alpha", "Beta", "Free"}},
        {2025, QStringLiteral("home"), {"Alpha", "Beta", "Free"}},
        {2024, std::nullopt, {"Beta", "Alpha"}},
    };
    const auto check = [&](const char* when) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(when) + " " + std::to_string(c.year) + (c.scope ? " home" : " everywhere");
            const HoneyYieldReportData whole = build(c.year, Units::imperial, c.scope);
            const HoneyYieldReportData first =
                HoneyYieldReportService(db()).firstPage(c.year, Units::imperial, c.scope);
            EXPECT_TRUE(first.sameTopAs(whole)) << what;
            EXPECT_EQ(first.totalLb, whole.totalLb) << what;
            EXPECT_EQ(first.lifetimeAmount, whole.lifetimeAmount) << what;
            std::vector<QString> hives;
            for (const HiveYieldSummary& h : first.perHive)
                hives.push_back(h.hiveName);
            EXPECT_EQ(hives, c.hives) << what;
        }
    };
    check("written");
    // Exact equality on purpose: the expected value is added up in the same order as the harvests,
    // so it rounds in the same way.
    EXPECT_EQ(build(2025).totalLb, 0.1 + 0.7 + 0.2) << "in the order written";
    // A time stored as text (as another program might write it) sorts after every number.
    db().execute(QStringLiteral("UPDATE honey_harvests SET harvested_at = CAST(harvested_at AS TEXT) "
                                "WHERE weight = 1.5 AND hive_id = 'a'"));
    check("a time as text");
}

// The report opened again after each change to the harvests of years long past, to their times
// or to the hives: the first page's lifetime, its years and the figures atop it stay the whole
// answer's to the last bit, each change on top of those before it.
TEST_F(HoneyYieldTest, TheLifetimeFollowsEveryChangeToTheYearsBefore) {
    const double tenths[] = {0.1, 0.2, 0.3, 0.7, 1.1, 2.3, 0.05, 3.3};
    int n = 0;
    // 28 harvests spread from April to August of seven years. The unit is evaluated after the
    // weight has incremented n, so the third, sixth and every further third harvest is in
    // kilograms and the rest are in pounds.
    for (const int y : {2019, 2020, 2021, 2022, 2023, 2024, 2025})
        for (const char* hive : {"a", "b", "free", "far"})
            harvest({.hive = QString::fromLatin1(hive),
                     .at = on(y, 4 + n % 5, 1 + n % 20),
                     .weight = tenths[n++ % 8],
                     .unit = n % 3 ? HoneyUnit::lb : HoneyUnit::kg});
    // These two ids are kept because later changes pick out exactly these harvests, one from a
    // past year and one from the latest.
    const QString old = harvest({.hive = "a", .at = on(2020, 9, 9), .weight = 0.3});
    const QString recent = harvest({.hive = "b", .at = on(2025, 9, 9), .weight = 0.7});
    // Apiary pulls shared out other than in the hives' order: the shares sum in the order written.
    for (const int y : {2024, 2025, 2026}) {
        const QString pull = harvest({.at = on(y, 8, 1), .weight = 7.7});
        share(pull, "b", 0.3);
        share(pull, "far", 0.2);
        share(pull, "a", 0.1);
    }
    // Compares the figures that reach back over all years, for reports on different years, since
    // each has another set of years before it.
    const auto check = [&](const std::string& when) {
        for (const int year : {2022, 2024, 2025, 2026})
            for (const std::optional<Units> units :
                 {std::optional(Units::imperial), std::optional(Units::metric)})
                for (const std::optional<QString>& scope :
                     {std::optional<QString>(), std::optional(QStringLiteral("home"))}) {
                    const HoneyYieldReportData whole = build(year, units, scope);
                    // Opened twice: the second time as a program that has run a while.
                    for (const char* opening : {" first", " again"}) {
                        const std::string what = when + opening + " " + std::to_string(year) +
                                                 (scope ? " home" : " everywhere") +
                                                 std::to_string(int(*units));
                        // The service is made anew for both openings, so whatever the second one
                        // might reuse lives outside the object.
                        const HoneyYieldReportData first =
                            HoneyYieldReportService(db()).firstPage(year, units, scope);
                        EXPECT_TRUE(first.sameTopAs(whole)) << what;
                        EXPECT_EQ(first.lifetimeAmount, whole.lifetimeAmount) << what;
                        EXPECT_EQ(first.lifetimeUnitLabel, whole.lifetimeUnitLabel) << what;
                        EXPECT_EQ(first.lifetimeApproximate, whole.lifetimeApproximate) << what;
                        EXPECT_EQ(first.yearsWithData, whole.yearsWithData) << what;
                        EXPECT_EQ(first.averagePerYear, whole.averagePerYear) << what;
                    }
                }
    };
    // Returns a function that runs the statement later. It captures the text and the bound values
    // by copy, because the parameters are references to temporaries that are gone by the time the
    // changes run.
    const auto sql = [&](const QString& statement, const SqlValues& binds = {}) {
        return [this, statement, binds] { db().execute(statement, binds); };
    };
    struct Change {
        const char* name;
        std::function<void()> change;
    };
    // The order matters, as several entries build on an earlier one. Turning every harvest into
    // gallons makes the lifetime a pure volume, the next entry puts one mass back in and makes it
    // mixed, and the last entry undoes the half second added just before it.
    const Change changes[] = {
        {"as written", [] {}},
        {"an old harvest added", [&] { harvest({.hive = "b", .at = on(2019, 2, 2), .weight = 0.1}); }},
        {"an old harvest's weight changed",
         sql(QStringLiteral("UPDATE honey_harvests SET weight = 0.7 WHERE id = ?"), {old})},
        {"an old harvest removed",
         sql(QStringLiteral("DELETE FROM honey_harvests WHERE id = (SELECT id FROM honey_harvests WHERE "
                            "weight = 0.2 ORDER BY harvested_at LIMIT 1)"))},
        {"a recent harvest moved back to an old year",
         sql(QStringLiteral("UPDATE honey_harvests SET harvested_at = ? WHERE id = ?"),
             {std::int64_t{on(2021, 3, 3).toSecsSinceEpoch()}, recent})},
        {"an old harvest written again over its id as last year's",
         [&] {
             // Copies the row out, dates it anew and puts it back over its own id. INSERT OR
             // REPLACE removes the old row and inserts a new one instead of updating it, and
             // SQLite fires delete triggers for that removal only when recursive_triggers is on.
             // Anything that followed the rows by update or delete triggers alone would miss this
             // change.
             db().execute(
                 QStringLiteral("CREATE TEMP TABLE moved AS SELECT * FROM honey_harvests WHERE id = ?"),
                 {old});
             db().execute(QStringLiteral("UPDATE moved SET harvested_at = ?"),
                          {std::int64_t{on(2025, 10, 1).toSecsSinceEpoch()}});
             db().execute(QStringLiteral("INSERT OR REPLACE INTO honey_harvests SELECT * FROM moved"));
             // The copy is no longer needed, and the name is free again on this connection.
             db().execute(QStringLiteral("DROP TABLE moved"));
         }},
        {"an old harvest in litres",
         [&] { harvest({.hive = "far", .at = on(2020, 1, 5), .weight = 1.3, .unit = HoneyUnit::liter}); }},
        {"a hive moved to the other place",
         sql(QStringLiteral("UPDATE hives SET property_id = 'away' WHERE id = 'b'"))},
        {"every harvest in gallons",
         sql(QStringLiteral("UPDATE honey_harvests SET unit = 'gallon', moisture_pct = 17.5"))},
        {"an old one back in pounds",
         sql(QStringLiteral("UPDATE honey_harvests SET unit = 'lb' WHERE id = (SELECT id FROM honey_harvests "
                            "ORDER BY harvested_at LIMIT 1)"))},
        {"an old time with a fraction of a second",
         sql(QStringLiteral(
             "UPDATE honey_harvests SET harvested_at = harvested_at + 0.5 WHERE id = (SELECT id "
             "FROM honey_harvests ORDER BY harvested_at LIMIT 1 OFFSET 3)"))},
        {"that time whole again",
         sql(QStringLiteral("UPDATE honey_harvests SET harvested_at = CAST(harvested_at AS INTEGER) WHERE "
                            "typeof(harvested_at) = 'real'"))},
    };
    // Nothing is reset between the changes, so a failure can come from any change up to the one
    // named in the message.
    for (const Change& c : changes) {
        c.change();
        check(c.name);
    }
}

// A value of the year's harvest stored as another type than its column's reads as the row layer
// reads it, and one the row layer cannot read leaves the harvest out of the year.
TEST_F(HoneyYieldTest, OddlyStoredValuesOfTheYearsHarvestsReadAsTheRowLayerReadsThem) {
    // The lab time in whole seconds: a case below stores it with a fraction and expects this value
    // back, cut and not rounded.
    const qint64 labbed = on(2025, 6, 20).toSecsSinceEpoch();
    // The set member is a piece of SQL that overwrites columns of one harvest. With a check the
    // harvest must still be in the report and read as the check says; without one the whole
    // harvest must be missing, not just the odd field.
    struct Case {
        const char* name;
        std::string set;
        std::function<void(const HoneyHarvest&)> check; // none: the harvest is left out
    };
    // A literal written X'...' is a blob, and SQLite stores a blob unchanged whatever type the
    // column declares. The number cases rely likewise on a column being able to hold another type
    // than its own.
    const Case cases[] = {
        {"a note stored as bytes reads as their text", "notes = X'4869766520F09F909D'",
         [](const HoneyHarvest& h) { EXPECT_EQ(h.notes, QString::fromUtf8("Hive \xF0\x9F\x90\x9D")); }},
        {"a unit stored as bytes", "unit = X'6B67'",
         [](const HoneyHarvest& h) { EXPECT_EQ(h.unit, HoneyUnit::kg); }},
        {"a fractional frame count is cut to whole frames", "frames_pulled = 3.7",
         [](const HoneyHarvest& h) { EXPECT_EQ(h.framesPulled, 3); }},
        {"a padded number in a real column", "lab_dominant_pollen_pct = ' 61.5 '",
         [](const HoneyHarvest& h) { EXPECT_EQ(h.labDominantPollenPct, 61.5); }},
        {"a whole number in a real column", "brix = CAST(80 AS INTEGER), weight = 4",
         [](const HoneyHarvest& h) {
             EXPECT_EQ(h.brix, 80.0);
             EXPECT_EQ(h.weight, 4.0);
         }},
        {"a lab time with a fraction of a second", "lab_tested_at = " + std::to_string(labbed) + ".9",
         [&](const HoneyHarvest& h) { EXPECT_EQ(h.labTestedAt, QDateTime::fromSecsSinceEpoch(labbed)); }},
        {"a number in a text column reads as its digits", "lab_report_ref = 12, lab_name = 1.5",
         [](const HoneyHarvest& h) {
             EXPECT_EQ(h.labReportRef, QStringLiteral("12"));
             EXPECT_EQ(h.labName, QStringLiteral("1.5"));
         }},
        {"a name no colour has", "color = 'mauve'", nullptr},
        {"a floral class stored as a number", "floral_class = 7", nullptr},
        {"words for a count of frames", "frames_left_behind = 'two'", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QStringLiteral("DELETE FROM honey_harvests"));
        const QString id =
            harvest({.hive = "a", .at = on(2025, 6, 1), .weight = 2, .color = HoneyColor::amber});
        // Left untouched in every case, so the two outcomes can be told apart: two rows if the odd
        // harvest reads, and one row with 3 lb if it does not.
        harvest({.hive = "b", .at = on(2025, 7, 1), .weight = 3});
        // The piece of SQL is joined into the statement because it names columns and literals of
        // chosen types, which bound parameters cannot do. The id is bound as usual.
        db().execute(QString::fromStdString("UPDATE honey_harvests SET " + c.set + " WHERE id = ?"), {id});
        const HoneyYieldReportData d = build(2025);
        const auto row = std::find_if(d.harvestRows.begin(), d.harvestRows.end(),
                                      [&](const HarvestRow& r) { return r.harvest.id == id; });
        EXPECT_EQ(d.harvestRows.size(), c.check ? 2u : 1u);
        if (!c.check) {
            EXPECT_EQ(row, d.harvestRows.end());
            EXPECT_DOUBLE_EQ(d.totalLb, 3) << "a harvest left out counts nowhere";
            continue;
        }
        ASSERT_NE(row, d.harvestRows.end());
        // The other columns of the row must still read correctly beside the odd one.
        EXPECT_EQ(row->harvest.hiveId, QStringLiteral("a"));
        EXPECT_EQ(row->harvest.harvestedAt, on(2025, 6, 1));
        EXPECT_EQ(row->harvest.color, HoneyColor::amber);
        c.check(row->harvest);
    }
}

// A hive read as the row layer reads it: one with a value it cannot read is left out, so its
// harvests are of an unknown hive and of no place; one whose odd value still reads keeps its name.
TEST_F(HoneyYieldTest, AHiveThatDoesNotReadLeavesItsHarvestsToAnUnknownHive) {
    // Neither this type nor the latitude below can be read, so hives a and b drop out as a whole,
    // names included.
    db().execute(QStringLiteral("UPDATE hives SET hive_type = 'teapot' WHERE id = 'a'"));
    db().execute(QStringLiteral("UPDATE hives SET latitude = 'north' WHERE id = 'b'"));
    // Also stored oddly, but each value still reads: a padded number, a time with a fraction and a
    // note held as bytes. This hive keeps its name.
    db().execute(QStringLiteral("UPDATE hives SET latitude = ' 45.5 ', established_date = 1700000000.5, "
                                "notes = X'4E6F746573' WHERE id = 'free'"));
    harvest({.hive = "a", .at = on(2025, 6, 1), .weight = 4});
    harvest({.hive = "b", .at = on(2025, 6, 2), .weight = 3});
    harvest({.hive = "free", .at = on(2025, 6, 3), .weight = 2});
    struct Case {
        const char* name;
        std::optional<QString> scope;
        std::vector<std::pair<QString, double>> lb; // hive name, pounds; heaviest first
    };
    // The two unreadable hives are not merged: each keeps a row of its own under the same name.
    // For home both are missing, because a hive that does not read has no known place, while Free
    // reads, has no place and still counts.
    const Case cases[] = {
        {"every place", std::nullopt, {{"Unknown hive", 4}, {"Unknown hive", 3}, {"Free", 2}}},
        {"one place", QStringLiteral("home"), {{"Free", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HoneyYieldReportData d = build(2025, Units::imperial, c.scope);
        std::vector<std::pair<QString, double>> lb;
        for (const HiveYieldSummary& h : d.perHive)
            lb.emplace_back(h.hiveName, h.lb);
        EXPECT_EQ(lb, c.lb);
    }
}

// Runs the inherited fixture again for each time zone supplied by the macro below.
class HoneyYieldZones : public InEveryZone<HoneyYieldTest> {};

// Both harvests lie ten minutes from local midnight, so counting years in UTC would misplace one
// of them in most zones. An hour ahead of UTC, 00:10 on 1 January is still 31 December there; an
// hour behind, 23:50 on 31 December is already 1 January.
TEST_P(HoneyYieldZones, AHarvestJustAfterMidnightOnNewYearsDayBelongsToTheNewYear) {
    harvest({.hive = "a", .at = QDateTime(QDate(2026, 1, 1), QTime(0, 10)), .weight = 3});
    harvest({.hive = "a", .at = QDateTime(QDate(2025, 12, 31), QTime(23, 50)), .weight = 5});
    EXPECT_EQ(build(2026).totalLb, 3);
    EXPECT_EQ(build(2025).totalLb, 5);
}
VD_IN_EVERY_ZONE(HoneyYieldZones);

// Every figure of the report as text, doubles at full precision and dates with their offsets, so
// that two builds of it compare byte for byte.
QString honeyYieldText(const HoneyYieldReportData& d) {
    QStringList out;
    // Seventeen significant digits are enough to tell any two doubles apart, so even a difference
    // in the last bit changes the text.
    const auto num = [](double v) { return QString::number(v, 'g', 17); };
    // A dash for a missing value keeps it distinct from a real 0.
    const auto opt = [&](const auto& v) { return v ? num(double(*v)) : QStringLiteral("-"); };
    const auto text = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("-")); };
    // The number of the time spec is added because a local time's ISO text carries no offset, so
    // text alone could hide a change from local time to another kind.
    const auto when = [](const QDateTime& t) {
        return t.toString(Qt::ISODateWithMs) + u'/' + QString::number(int(t.timeSpec()));
    };
    // Adds the harvest time a second time through when(), so its time spec is part of the text
    // too.
    const auto whole = [&](const HoneyHarvest& h) {
        return QString::fromStdString(h.toJson().dump()) + u' ' + when(h.harvestedAt);
    };
    // Each call to arg fills the lowest placeholders still open: the year takes %1, the next call
    // with three strings %2 to %4, and so on. The calls must stay in the order of the numbers.
    // Strings passed in one call are filled in together, so a percent sign in one is not taken for
    // a placeholder by the others of that call.
    out << QStringLiteral("year %1 total %2 %3 %4 %5 prior %6 %7 %8")
               .arg(d.year)
               .arg(num(d.totalAmount), num(d.totalLb), d.unitLabel)
               .arg(d.approximate)
               .arg(opt(d.priorYearAmount), text(d.priorYearUnitLabel), opt(d.priorYearLb));
    out << QStringLiteral("lifetime %1 %2 %3 avg %4 years %5 mono %6 %7 %8 %9")
               .arg(num(d.lifetimeAmount), d.lifetimeUnitLabel)
               .arg(d.lifetimeApproximate)
               .arg(opt(d.averagePerYear))
               .arg(d.yearsWithData)
               .arg(num(d.monofloralAmount), d.monofloralUnitLabel)
               .arg(d.monofloralBatches)
               .arg(d.monofloralLabConfirmed);
    // This list and those below are written in the report's own order, without sorting, so a
    // change of order alone makes the text differ.
    for (const HiveYieldSummary& h : d.perHive)
        out << QStringLiteral("hive %1 %2 %3 %4 %5 %6 %7")
                   .arg(text(h.hiveId), h.hiveName, num(h.lb), num(h.amount), h.unitLabel)
                   .arg(h.approximate)
                   .arg(h.harvestCount);
    for (const HarvestRow& r : d.harvestRows)
        out << QStringLiteral("row %1 %2 %3 %4")
                   .arg(whole(r.harvest), r.hiveName, num(r.amount), r.unitLabel);
    // Holds pointers to the three series so that one loop prints them without copying; they stay
    // valid because the report outlives the function.
    const std::pair<const char*, const std::vector<HoneySeriesPoint>*> series[] = {
        {"brix", &d.brixSeries}, {"moisture", &d.moistureSeries}, {"perFrame", &d.yieldPerFrameSeries}};
    for (const auto& [name, points] : series)
        for (const HoneySeriesPoint& p : *points)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(QString::fromLatin1(name), when(p.date), p.hiveName, text(p.source),
                            num(p.value));
    for (const auto& [color, count] : d.colorCounts)
        out << QStringLiteral("color %1 %2").arg(int(color)).arg(count);
    for (const FloralSourceSummary& f : d.floralSources)
        out << QStringLiteral("floral %1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(int(f.kind))
                   .arg(f.name, num(f.lb), num(f.amount), f.unitLabel)
                   .arg(f.approximate)
                   .arg(f.batchCount)
                   .arg(f.allLabConfirmed);
    for (const VarietalYear& v : d.varietalMix) {
        QStringList mix;
        for (const auto& [label, lb] : v.lbByLabel)
            mix << label + u'=' + num(lb);
        out << QStringLiteral("mix %1 %2").arg(v.year).arg(mix.join(u','));
    }
    for (const HoneyHarvest& h : d.labConfirmedHarvests)
        out << QStringLiteral("lab %1").arg(whole(h));
    return out.join(u'\n') + u'\n';
}

// A generated apiary of mixed units, shares, floral classes and lab batches, read for the busiest
// year of every place, for one place in metric, and in a property zone other than the computer's:
// the report is the committed one, figure for figure. VD_WRITE_GOLDEN=1 rewrites it.
TEST(HoneyYieldGenerated, AGeneratedApiaryGivesTheCommittedReport) {
    TempDatabase temp;
    // A fixed moment handed to the generator as its present, so the data does not move with the
    // day on which the test runs.
    const qint64 written = QDateTime(QDate(2025, 11, 20), QTime(12, 0)).toSecsSinceEpoch();
    synthetic::SyntheticApiary::addTo(temp.db(), {.hives = 24,
                                                  .yards = 4,
                                                  .inspections = 10,
                                                  .events = 10,
                                                  .treatments = 10,
                                                  .harvests = 600,
                                                  .years = 4,
                                                  .now = written});
    // The moment of writing is the clock's; the lab batches get their lab's details.
    temp.db().execute(QStringLiteral("UPDATE honey_harvests SET created_at = ?, updated_at = ?"),
                      {written, written});
    // Only lab-confirmed harvests get the details. The test time is 86400 seconds, one day, after
    // the harvest, so it differs from row to row.
    temp.db().execute(
        QStringLiteral("UPDATE honey_harvests SET notes = 'Spring flow', lab_name = 'Pollen lab', "
                       "lab_tested_at = harvested_at + 86400, lab_dominant_pollen_pct = 61.5 "
                       "WHERE floral_attestation = 'labConfirmed'"));
    // The heading lines separate the reports in the file, so a difference can be traced to the
    // report it is in.
    QString actual =
        QStringLiteral("# 2024, every place\n") +
        honeyYieldText(HoneyYieldReportService(temp.db()).build(2024, Units::imperial, std::nullopt)) +
        QStringLiteral("# 2025, home, metric\n") +
        honeyYieldText(HoneyYieldReportService(temp.db()).build(2025, Units::metric, QStringLiteral("home")));
    // Set only after the first two reports have been built, which therefore do not use this zone.
    PropertyTimeZone::set(QStringLiteral("America/New_York"));
    actual += QStringLiteral("# 2023 in New York\n") +
              honeyYieldText(HoneyYieldReportService(temp.db()).build(2023, std::nullopt, std::nullopt));
    // The setting is static and would outlast this test. It is cleared before the first assertion,
    // since a failed ASSERT returns at once and later tests would then count their years in this
    // zone.
    PropertyTimeZone::clear();
    const QString path =
        QDir(AssetFolder::sourceFolder())
            .filePath(QStringLiteral("../tests/data/services/apiary/golden/honey_yield_report.txt"));
    QFile file(path);
    // In this mode the file is replaced and the test returns without comparing anything, so it
    // takes a second run without the variable to check the result.
    if (qEnvironmentVariableIntValue("VD_WRITE_GOLDEN") == 1) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        return;
    }
    // The file must exist already. The path goes into the message because it is put together from
    // the source folder and is not plain from the failure.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    // Both sides are compared as UTF-8 bytes. The file is opened without text translation, so its
    // line endings must be the plain newlines written above.
    EXPECT_EQ(actual.toStdString(), file.readAll().toStdString());
}

} // namespace
} // namespace vd
