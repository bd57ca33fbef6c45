/*
 * Checks how CropRotationService turns a plot's plantings into a history of crop families, and
 * which plots still need a change of family. Each test adds plantings through plant(), then asks
 * for a plot's history, its families committed for a year, or the due plots among several. Time is
 * always passed in as a date, so the results do not depend on the day of the run. Years are
 * compared as calendar years, and a family stays due until its rest years have passed.
 */
#include "data/services/planning/crop_rotation_service.h"

#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class CropRotationServiceTest : public ::testing::Test {
protected:
    // Tomato and pepper share a family so that tests can merge two crops into one entry. Basil is
    // given no family and should never show up in a history.
    void SetUp() override {
        addPlanningPlace(db());
        for (const char* plot : {"bed1", "bed2", "bed3"})
            addPlanningPlot(db(), QString::fromLatin1(plot));
        addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                           .name = QStringLiteral("Tomato"),
                           .family = RotationFamily::solanaceae});
        addPlanCrop(db(), {.id = QStringLiteral("pepper"),
                           .name = QStringLiteral("Pepper"),
                           .family = RotationFamily::solanaceae});
        addPlanCrop(db(), {.id = QStringLiteral("onion"),
                           .name = QStringLiteral("Onion"),
                           .family = RotationFamily::alliaceae});
        addPlanCrop(db(), {.id = QStringLiteral("bean"),
                           .name = QStringLiteral("Bean"),
                           .family = RotationFamily::fabaceae});
        addPlanCrop(db(), {.id = QStringLiteral("kale"),
                           .name = QStringLiteral("Kale"),
                           .family = RotationFamily::brassicaceae});
        addPlanCrop(db(), {.id = QStringLiteral("basil"), .name = QStringLiteral("Basil")});
    }
    GardenDatabase& db() { return temp.db(); }
    // The id and variety in p are overwritten, so callers set only status, dates and growing
    // method. The crop must be one from SetUp, as the planting refers to its unspecified variety.
    void plant(const QString& id, const QString& crop, std::initializer_list<QString> plots, PlanPlanting p) {
        p.id = id;
        p.varietyId = unspecified(crop);
        addPlantingIn(db(), p, plots);
    }
    std::vector<ZoneFamilyHistory> history(const QString& plot, const QDateTime& now) {
        return CropRotationService(db()).familyHistoryForZone(plot, now);
    }
    // Only the id is filled in; the due-zone test needs nothing else of a zone.
    static Zone plot(const char* id) { return Zone{.id = QString::fromLatin1(id)}; }

    TempDatabase temp;
};

TEST_F(CropRotationServiceTest, YearsCountFromArchiveElseStart) {
    struct Case {
        const char* what;
        PlanPlanting planting;
        QDateTime now;
        int lastYear;
        int yearsSince;
        bool due;
    };
    // yearsSince is the year of now minus lastYear, and a family is due while that is below its
    // rest of 3 years. Active since 2023 gives 2 in 2025, still due, and 3 in 2026, no longer due.
    // An archive date outranks the start: started 2022 and archived 2024 counts as 2024. One hour
    // across New Year is a full year, and a start after now gives -1, which is still due.
    const std::vector<Case> cases{
        {"archived in 2024 counts for 2024",
         {.status = PlantingStatus::archived, .started = on(2022, 5, 1), .archivedAt = on(2024, 9, 1)},
         on(2025, 3, 1),
         2024,
         1,
         true},
        {"active since 2023, asked in 2025", {.started = on(2023, 5, 1)}, on(2025, 3, 1), 2023, 2, true},
        {"active since 2023, asked in 2026", {.started = on(2023, 5, 1)}, on(2026, 3, 1), 2023, 3, false},
        {"31 December to 1 January is a year",
         {.status = PlantingStatus::archived, .started = on(2024, 5, 1), .archivedAt = on(2024, 12, 31, 23)},
         on(2025, 1, 1, 0),
         2024,
         1,
         true},
        {"grown this year", {.started = on(2025, 4, 1)}, on(2025, 6, 1), 2025, 0, true},
        {"dated after now", {.started = on(2026, 4, 1)}, on(2025, 6, 1), 2026, -1, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own plot; sharing one would merge the tomatoes into a single entry
        // with the latest year.
        const QString plotId = QStringLiteral("case%1").arg(++n);
        addPlanningPlot(db(), plotId);
        plant(QStringLiteral("p%1").arg(n), QStringLiteral("tomato"), {plotId}, c.planting);
        const auto h = history(plotId, c.now);
        ASSERT_EQ(h.size(), 1u) << c.what;
        EXPECT_EQ(h[0].family, RotationFamily::solanaceae) << c.what;
        EXPECT_EQ(h[0].lastYear, c.lastYear) << c.what;
        EXPECT_EQ(h[0].yearsSince, c.yearsSince) << c.what;
        EXPECT_EQ(h[0].isDue(), c.due) << c.what;
    }
}

TEST_F(CropRotationServiceTest, AlliumsRestFourYearsTheOthersThree) {
    // Both started in 2022 and are asked about in 2025, so 3 years have passed for each: less than
    // the alliums' 4, but not less than the nightshades' 3.
    plant(QStringLiteral("o"), QStringLiteral("onion"), {QStringLiteral("bed1")},
          {.started = on(2022, 4, 1)});
    plant(QStringLiteral("t"), QStringLiteral("tomato"), {QStringLiteral("bed1")},
          {.started = on(2022, 4, 1)});
    const auto h = history(QStringLiteral("bed1"), on(2025, 4, 1));
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].family, RotationFamily::alliaceae); // equal years keep the order met
    EXPECT_EQ(h[0].info().restYears, 4);
    EXPECT_TRUE(h[0].isDue());
    EXPECT_EQ(h[1].family, RotationFamily::solanaceae);
    EXPECT_FALSE(h[1].isDue());
    EXPECT_EQ(QString::fromUtf8(rotationFamilyInfo(RotationFamily::alliaceae).commonName),
              QStringLiteral("Alliums"));
    // Runs over every family, so a newly added one with a different rest period fails here until
    // the rule is updated.
    for (const auto family : enumValues<RotationFamily>())
        EXPECT_EQ(rotationFamilyInfo(family).restYears, family == RotationFamily::alliaceae ? 4 : 3);
}

TEST_F(CropRotationServiceTest, OneEntryPerFamilyMostRecentFirst) {
    plant(QStringLiteral("t"), QStringLiteral("tomato"), {QStringLiteral("bed1")},
          {.started = on(2021, 4, 1)});
    plant(QStringLiteral("b"), QStringLiteral("bean"), {QStringLiteral("bed1")}, {.started = on(2022, 4, 1)});
    plant(QStringLiteral("p"), QStringLiteral("pepper"), {QStringLiteral("bed1")},
          {.started = on(2023, 4, 1)});
    // Added last but grown earliest: it must neither pull the family's year back from 2023 nor
    // list Tomato a second time.
    plant(QStringLiteral("t2"), QStringLiteral("tomato"), {QStringLiteral("bed1")},
          {.started = on(2020, 4, 1)});
    const auto h = history(QStringLiteral("bed1"), on(2025, 4, 1));
    ASSERT_EQ(h.size(), 2u);
    // Nightshades lead with 2023, the latest of 2021, 2023 and 2020, ahead of the beans of 2022.
    EXPECT_EQ(h[0].family, RotationFamily::solanaceae);
    EXPECT_EQ(h[0].lastYear, 2023);
    EXPECT_EQ(h[0].cropNames, (QStringList{QStringLiteral("Tomato"), QStringLiteral("Pepper")}));
    EXPECT_EQ(h[1].family, RotationFamily::fabaceae);
}

TEST_F(CropRotationServiceTest, OnlyGrownSoilPlantingsOfAFamilyCount) {
    // Each of the first four plantings is left out for one reason of its own: a hydroponic medium,
    // a hydro system, a planned status, or a crop without a family. Only the bean remains, so a
    // lost filter shows up as an extra entry.
    plant(QStringLiteral("hydro"), QStringLiteral("tomato"), {QStringLiteral("bed1")},
          {.started = on(2024, 4, 1), .medium = GrowingMedium::hydroponic});
    plant(QStringLiteral("system"), QStringLiteral("tomato"), {QStringLiteral("bed1")},
          {.started = on(2024, 4, 1), .hydro = HydroSystem::kratky});
    plant(QStringLiteral("planned"), QStringLiteral("kale"), {QStringLiteral("bed1")},
          {.status = PlantingStatus::planned, .started = on(2024, 4, 1)});
    plant(QStringLiteral("nofamily"), QStringLiteral("basil"), {QStringLiteral("bed1")},
          {.started = on(2024, 4, 1)});
    plant(QStringLiteral("soil"), QStringLiteral("bean"), {QStringLiteral("bed1")},
          {.started = on(2024, 4, 1), .medium = GrowingMedium::soil});
    const auto h = history(QStringLiteral("bed1"), on(2025, 4, 1));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].family, RotationFamily::fabaceae);
    // An unknown plot gives an empty history and no error.
    EXPECT_TRUE(history(QStringLiteral("nowhere"), on(2025, 4, 1)).empty());
}

TEST_F(CropRotationServiceTest, APlantingInTwoPlotsCountsInBoth) {
    // One planting linked to two plots must show in the history of each, not just the first.
    plant(QStringLiteral("t"), QStringLiteral("tomato"), {QStringLiteral("bed1"), QStringLiteral("bed2")},
          {.started = on(2024, 4, 1)});
    EXPECT_EQ(history(QStringLiteral("bed1"), on(2025, 4, 1)).size(), 1u);
    EXPECT_EQ(history(QStringLiteral("bed2"), on(2025, 4, 1)).size(), 1u);
}

TEST_F(CropRotationServiceTest, CommittedFamiliesAreThoseStartedInTheYear) {
    // Planned plantings count here, although the history ignores them. The bean drops out because
    // it starts in 2024, and the kale because it is archived, even though it started in 2025.
    plant(QStringLiteral("reserved"), QStringLiteral("tomato"), {QStringLiteral("bed1")},
          {.status = PlantingStatus::planned, .started = on(2025, 2, 1)});
    plant(QStringLiteral("lastyear"), QStringLiteral("bean"), {QStringLiteral("bed1")},
          {.status = PlantingStatus::planned, .started = on(2024, 2, 1)});
    plant(QStringLiteral("archived"), QStringLiteral("kale"), {QStringLiteral("bed1")},
          {.status = PlantingStatus::archived, .started = on(2025, 2, 1), .archivedAt = on(2025, 3, 1)});
    EXPECT_EQ(CropRotationService(db()).familiesCommittedForYear(QStringLiteral("bed1"), 2025),
              (std::set<RotationFamily>{RotationFamily::solanaceae}));
}

TEST_F(CropRotationServiceTest, DueZonesKeepCommittedFamiliesAndSkipThisYear) {
    // Each plot rests from nightshades and legumes grown in 2024.
    for (const char* id : {"bed1", "bed2", "bed3"}) {
        const QString plotId = QString::fromLatin1(id);
        plant(plotId + QStringLiteral("-t"), QStringLiteral("tomato"), {plotId}, {.started = on(2024, 4, 1)});
        plant(plotId + QStringLiteral("-b"), QStringLiteral("bean"), {plotId}, {.started = on(2024, 4, 1)});
    }
    // Pepper repeats a resting family in bed1, so that family stays due there. Kale in bed2
    // belongs to a family not grown there, so the plan already rotates the plot and bed2 drops
    // out.
    plant(QStringLiteral("commit1"), QStringLiteral("pepper"), {QStringLiteral("bed1")},
          {.status = PlantingStatus::planned, .started = on(2025, 2, 1)});
    plant(QStringLiteral("commit2"), QStringLiteral("kale"), {QStringLiteral("bed2")},
          {.status = PlantingStatus::planned, .started = on(2025, 2, 1)});
    addPlanningPlot(db(), QStringLiteral("current"));
    // Grown in 2025 itself, so yearsSince is 0. The family counts as due in the plain history, but
    // the plot is skipped because it is already in use this year.
    plant(QStringLiteral("now"), QStringLiteral("tomato"), {QStringLiteral("current")},
          {.started = on(2025, 3, 1)});
    addPlanningPlot(db(), QStringLiteral("empty"));

    // The plots are passed out of id order, and the result keeps that order: bed3 comes before
    // bed1.
    const auto due = CropRotationService(db()).dueZonesFiltered(
        {plot("bed3"), plot("bed1"), plot("bed2"), plot("current"), plot("empty")}, 2025, on(2025, 4, 1));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].zoneId, QStringLiteral("bed3"));
    // bed3 has no commitment for 2025, so both nightshades and legumes stay listed. bed1 is
    // narrowed to the one family its plan repeats.
    ASSERT_EQ(due[0].families.size(), 2u);
    EXPECT_EQ(due[1].zoneId, QStringLiteral("bed1"));
    ASSERT_EQ(due[1].families.size(), 1u);
    EXPECT_EQ(due[1].families[0].family, RotationFamily::solanaceae);
}

} // namespace
} // namespace vd
