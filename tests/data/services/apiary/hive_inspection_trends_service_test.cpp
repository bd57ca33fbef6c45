#include "data/services/apiary/hive_inspection_trends_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/property_time_zone.h"
#include "data/tables/honey_harvests_table.h"
#include "platform/clock.h"
#include "support/garden_rows.h"
#include "support/local_zone.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

struct TrendsInspection {
    int daysAgo = 0;
    std::optional<std::int64_t> varroa{};
    std::optional<std::int64_t> brood{};
    std::optional<std::int64_t> temperament{};
    std::optional<TriBool> eggs{};
    std::optional<TriBool> larvae{};
    std::optional<TriBool> capped{};
};

class TrendsTest : public ::testing::Test {
protected:
    void SetUp() override { addHive(db(), QStringLiteral("h"), QStringLiteral("Blue"), std::nullopt); }
    GardenDatabase& db() { return temp.db(); }
    // Inspections at 10:00 local, `daysAgo` calendar days before today.
    void inspect(const std::vector<TrendsInspection>& list) {
        for (const TrendsInspection& i : list)
            db().hiveInspections().insert(HiveInspectionsCompanion{
                .id = QStringLiteral("i%1").arg(++ids),
                .hiveId = QStringLiteral("h"),
                .inspectedAt = QDateTime(now.date().addDays(-i.daysAgo), QTime(10, 0)),
                .eggsSeen = i.eggs,
                .larvaeSeen = i.larvae,
                .cappedBroodSeen = i.capped,
                .broodPatternRating = i.brood,
                .varroaCount = i.varroa,
                .temperament = i.temperament});
    }
    void harvest(const QDateTime& at, double weight, HoneyUnit unit) {
        db().honeyHarvests().insert(HoneyHarvestsCompanion{.id = QStringLiteral("hv%1").arg(++ids),
                                                           .hiveId = QStringLiteral("h"),
                                                           .harvestedAt = at,
                                                           .weight = weight,
                                                           .unit = unit});
    }
    HiveTrends trends(int limit = 200) {
        return HiveInspectionTrendsService(db()).forHive(QStringLiteral("h"), limit);
    }

    TempDatabase temp;
    // Early in the morning: an inspection yesterday at 10:00 is a day old, not 0.
    QDateTime now = QDateTime(QDate(2026, 3, 30), QTime(6, 0));
    ScopedClock clock{now};
    int ids = 0;
};

class TrendsZones : public InEveryZone<TrendsTest> {};

TEST_P(TrendsZones, TheVerdictFollowsTheThresholdsAndTheNewestInspection) {
    struct Case {
        const char* name;
        std::vector<TrendsInspection> inspections;
        std::vector<HiveAttentionReason> reasons;
        HiveAttentionUrgency urgency;
        std::optional<int> days;
    };
    using R = HiveAttentionReason;
    using U = HiveAttentionUrgency;
    const auto ratings = [](std::initializer_list<int> brood, bool asTemperament = false) {
        std::vector<TrendsInspection> out;
        int day = 1;
        for (int r : brood)
            out.push_back(asTemperament ? TrendsInspection{.daysAgo = day++, .temperament = r}
                                        : TrendsInspection{.daysAgo = day++, .brood = r});
        return out;
    };
    const std::vector<Case> cases{
        {"never inspected", {}, {R::neverInspected}, U::amber, std::nullopt},
        {"15 days is stale", {{.daysAgo = 15}}, {R::staleInspection}, U::amber, 15},
        {"14 days is not", {{.daysAgo = 14}}, {}, U::none, std::nullopt},
        {"latest count 3",
         {{.daysAgo = 3, .varroa = 0}, {.daysAgo = 1, .varroa = 3}},
         {R::highVarroa},
         U::red,
         1},
        {"older count 3",
         {{.daysAgo = 3, .varroa = 3}, {.daysAgo = 1, .varroa = 2}},
         {},
         U::none,
         std::nullopt},
        {"stale and mites", {{.daysAgo = 20, .varroa = 5}}, {R::staleInspection, R::highVarroa}, U::red, 20},
        {"five poor ratings", ratings({1, 1, 1, 1, 1}), {}, U::none, std::nullopt},
        {"six averaging 2.0", ratings({2, 2, 2, 2, 2, 2}), {R::poorBroodPattern}, U::red, 1},
        {"six averaging 2.17", ratings({2, 2, 2, 2, 2, 3}), {}, U::none, std::nullopt},
        {"hot on average", ratings({4, 4, 4, 4, 5, 4}, true), {R::hotTemperament}, U::red, 1},
        {"queenless",
         {{.daysAgo = 2, .eggs = TriBool::no, .larvae = TriBool::no, .capped = TriBool::no}},
         {R::possiblyQueenless},
         U::red,
         2},
        {"one unanswered",
         {{.daysAgo = 2, .eggs = TriBool::no, .larvae = TriBool::no}},
         {},
         U::none,
         std::nullopt},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("DELETE FROM hive_inspections"));
        inspect(c.inspections);
        const HiveTrends t = trends();
        EXPECT_EQ(t.attention.reasons, c.reasons) << c.name;
        EXPECT_EQ(t.attention.urgency, c.urgency) << c.name;
        EXPECT_EQ(t.attention.daysSinceInspection, c.days) << c.name;
        EXPECT_EQ(t.thresholds, HiveAttentionThresholds{}) << "no profile: the defaults";
    }
}
VD_IN_EVERY_ZONE(TrendsZones);

TEST_F(TrendsTest, TheLimitKeepsTheNewestOldestFirstAndASampleCountBelowOneCountsAsOne) {
    inspect({{.daysAgo = 5, .brood = 4}, {.daysAgo = 3, .brood = 4}, {.daysAgo = 1, .brood = 1}});
    const HiveTrends t = trends(2);
    ASSERT_EQ(t.inspections.size(), 2u);
    EXPECT_LT(t.inspections[0].inspectedAt, t.inspections[1].inspectedAt);
    EXPECT_EQ(t.inspections[1].broodPatternRating, 1);

    HiveAttentionThresholds zero;
    zero.minSamples = 0;
    const HiveAttention a = HiveInspectionTrendsService::evaluateAttention(t.inspections, zero);
    EXPECT_EQ(a.reasons, std::vector{HiveAttentionReason::poorBroodPattern}) << "the newest rating alone";
}

TEST_F(TrendsTest, TheProfileSetsTheThresholds) {
    addGardenProfile(db());
    db().execute(QStringLiteral("UPDATE user_profile SET hive_inspection_stale_days = 3, "
                                "hive_varroa_alert_threshold = 9"));
    inspect({{.daysAgo = 4, .varroa = 5}});
    const HiveTrends t = trends();
    EXPECT_EQ(t.thresholds.staleDays, 3);
    EXPECT_EQ(t.attention.reasons, std::vector{HiveAttentionReason::staleInspection});
}

TEST_F(TrendsTest, SeriesLineUpWithTheInspections) {
    inspect({{.daysAgo = 2, .varroa = 4}, {.daysAgo = 1, .brood = 3, .eggs = TriBool::yes}});
    const HiveTrendSeries s = HiveInspectionTrendsService::seriesFor(trends().inspections);
    ASSERT_EQ(s.dates.size(), 2u);
    EXPECT_EQ(s.varroa, (std::vector<std::optional<std::int64_t>>{4, std::nullopt}));
    EXPECT_EQ(s.eggsSeen, (std::vector<std::optional<TriBool>>{std::nullopt, TriBool::yes}));
    EXPECT_TRUE(HiveTrendSeries::anyHas(s.broodPattern));
    EXPECT_FALSE(HiveTrendSeries::anyHas(s.temperament));
    EXPECT_EQ(s.supers.size(), 2u);
}

TEST_F(TrendsTest, TheYearlyRollUpKeepsThePlainSumAndAddsAConvertedTotal) {
    harvest(QDateTime(QDate(2024, 7, 1), QTime(12, 0)), 10, HoneyUnit::lb);
    harvest(QDateTime(QDate(2024, 8, 1), QTime(12, 0)), 2, HoneyUnit::kg);
    harvest(QDateTime(QDate(2025, 7, 1), QTime(12, 0)), 40, HoneyUnit::lb);
    harvest(QDateTime(QDate(2025, 8, 1), QTime(12, 0)), 2, HoneyUnit::gallon);
    db().hiveInspections().insert(
        HiveInspectionsCompanion{.id = "y1",
                                 .hiveId = "h",
                                 .inspectedAt = QDateTime(QDate(2023, 5, 1), QTime(9, 0)),
                                 .notes = "nothing"});
    for (int v : {2, 5})
        db().hiveInspections().insert(
            HiveInspectionsCompanion{.id = QStringLiteral("m%1").arg(v),
                                     .hiveId = QStringLiteral("h"),
                                     .inspectedAt = QDateTime(QDate(2026, 1, v), QTime(9, 0)),
                                     .varroaCount = v});
    const HiveYearlyRollup r = HiveInspectionTrendsService(db()).yearlyFor(QStringLiteral("h"));
    ASSERT_EQ(r.rows.size(), 3u) << "2023 records none of the three values";
    EXPECT_EQ(r.rows[0].year, 2024);
    EXPECT_DOUBLE_EQ(r.rows[0].honeyTotal, 12);
    EXPECT_EQ(r.rows[0].honeyUnits, (std::set<QString>{"lb", "kg"}));
    EXPECT_NEAR(r.rows[0].convertedTotal, 10 + 2 / 0.45359237, 1e-9);
    EXPECT_FALSE(r.rows[0].convertedApproximate);
    EXPECT_DOUBLE_EQ(r.rows[1].honeyTotal, 42) << "40 lb + 2 gal, as stored";
    EXPECT_EQ(r.rows[1].convertedUnitLabel, QStringLiteral("lb"));
    EXPECT_TRUE(r.rows[1].convertedApproximate);
    EXPECT_NEAR(r.rows[1].convertedTotal, 40 + 2 * 3.785411784 * 1.42 / 0.45359237, 1e-6);
    EXPECT_EQ(r.rows[2].year, 2026);
    EXPECT_DOUBLE_EQ(r.rows[2].honeyTotal, 0);
    EXPECT_TRUE(r.rows[2].honeyUnits.empty());
    EXPECT_EQ(r.rows[2].miteAvg, 3.5);
    EXPECT_EQ(r.rows[2].miteSamples, 2);
    EXPECT_EQ(r.rows[2].broodAvg, std::nullopt);
    EXPECT_EQ(r.rows[2].broodSamples, 0);
}

TEST_F(TrendsTest, AYearIsThePropertysCalendarYearAndItsHoneyShowsConverted) {
    // New Year's Eve 23:30 in New York is already the new year in Kiritimati.
    const QDateTime eve(QDate(2025, 12, 31), QTime(23, 30), QTimeZone("America/New_York"));
    harvest(eve, 40, HoneyUnit::lb);
    harvest(eve, 2, HoneyUnit::gallon);
    harvest(QDateTime(QDate(2024, 7, 1), QTime(12, 0)), 2, HoneyUnit::gallon);
    struct Case {
        const char* zone;
        int year;
    };
    for (const Case c : {Case{"America/New_York", 2025}, Case{"Pacific/Kiritimati", 2026}}) {
        PropertyTimeZone::set(QString::fromLatin1(c.zone));
        const HiveYearlyRollup r = HiveInspectionTrendsService(db()).yearlyFor(QStringLiteral("h"));
        ASSERT_EQ(r.rows.size(), 2u) << c.zone;
        EXPECT_EQ(r.rows[1].year, c.year) << c.zone;
        const auto honey = r.rows[1].honeyShown();
        ASSERT_TRUE(honey);
        EXPECT_EQ(honey->amount, QStringLiteral("63.7 lb"));
        EXPECT_TRUE(honey->mixed);
        const auto single = r.rows[0].honeyShown();
        ASSERT_TRUE(single);
        EXPECT_EQ(single->amount, QStringLiteral("2.0 gal"));
        EXPECT_FALSE(single->mixed);
    }
    PropertyTimeZone::clear();
    db().honeyHarvests().deleteWhere();
    db().hiveInspections().insert(
        HiveInspectionsCompanion{.id = "v",
                                 .hiveId = "h",
                                 .inspectedAt = QDateTime(QDate(2026, 1, 5), QTime(9, 0)),
                                 .varroaCount = 3});
    const HiveYearlyRollup onlyMites = HiveInspectionTrendsService(db()).yearlyFor(QStringLiteral("h"));
    ASSERT_EQ(onlyMites.rows.size(), 1u);
    EXPECT_FALSE(onlyMites.rows[0].honeyShown()) << "a year of inspections alone has no honey";
}

} // namespace
} // namespace vd
