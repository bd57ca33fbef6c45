#include "data/services/plots/rotation_conflicts.h"

#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

class RotationConflictsTest : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        addPlanningPlot(db(), QStringLiteral("a"), QStringLiteral("North bed"));
        addPlanningPlot(db(), QStringLiteral("b"), QStringLiteral("South bed"));
        addPlanCrop(db(), {.id = QStringLiteral("potato"),
                           .name = QStringLiteral("Potato"),
                           .family = RotationFamily::solanaceae});
        addPlanCrop(db(), {.id = QStringLiteral("garlic"),
                           .name = QStringLiteral("Garlic"),
                           .family = RotationFamily::alliaceae});
    }
    GardenDatabase& db() { return temp.db(); }
    void grown(const QString& id, const QString& crop, const QString& plot, int year,
               std::optional<GrowingMedium> medium = std::nullopt) {
        addPlantingIn(db(),
                      {.id = id,
                       .varietyId = unspecified(crop),
                       .status = PlantingStatus::archived,
                       .started = on(year, 4, 1),
                       .archivedAt = on(year, 9, 1),
                       .medium = medium},
                      {plot});
    }
    const QDateTime now = on(2026, 5, 1);
    TempDatabase temp;
};

TEST_F(RotationConflictsTest, TomatoAfterLastYearsPotatoWarnsWithThePlotAndSpacing) {
    grown(QStringLiteral("p"), QStringLiteral("potato"), QStringLiteral("a"), 2025);
    const auto conflicts = rotationConflicts(db(), RotationFamily::solanaceae, {QStringLiteral("a")}, now);
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].title(), QStringLiteral("North bed may still need a rest"));
    EXPECT_EQ(conflicts[0].text(),
              QStringLiteral(
                  "North bed grew nightshades as recently as 2025 \u2014 the general guideline is 3-year "
                  "spacing to keep shared soil pests/diseases from building up. Assign here anyway?"));
    EXPECT_TRUE(rotationConflicts(db(), std::nullopt, {QStringLiteral("a")}, now).empty());
    EXPECT_TRUE(
        rotationConflicts(db(), RotationFamily::solanaceae, {QStringLiteral("a")}, on(2028, 5, 1)).empty())
        << "three years back is rested";
}

TEST_F(RotationConflictsTest, AlliumsRestFourYearsHydroponicsNeverCountAndEachPlotIsChecked) {
    grown(QStringLiteral("g"), QStringLiteral("garlic"), QStringLiteral("a"), 2023);
    grown(QStringLiteral("g2"), QStringLiteral("garlic"), QStringLiteral("b"), 2025);
    grown(QStringLiteral("h"), QStringLiteral("potato"), QStringLiteral("b"), 2026,
          GrowingMedium::hydroponic);
    const auto onions =
        rotationConflicts(db(), RotationFamily::alliaceae, {QStringLiteral("a"), QStringLiteral("b")}, now);
    ASSERT_EQ(onions.size(), 2u);
    EXPECT_EQ(onions[0].plotName, QStringLiteral("North bed"));
    EXPECT_EQ(onions[0].restYears, 4);
    EXPECT_EQ(onions[1].plotName, QStringLiteral("South bed"));
    EXPECT_TRUE(rotationConflicts(db(), RotationFamily::solanaceae, {QStringLiteral("b")}, now).empty());
}

TEST_F(RotationConflictsTest, TheHistoryCardListsDueFamiliesWithSortedCrops) {
    addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                       .name = QStringLiteral("Tomato"),
                       .family = RotationFamily::solanaceae});
    grown(QStringLiteral("t"), QStringLiteral("tomato"), QStringLiteral("a"), 2026);
    grown(QStringLiteral("p"), QStringLiteral("potato"), QStringLiteral("a"), 2026);
    grown(QStringLiteral("g"), QStringLiteral("garlic"), QStringLiteral("a"), 2021);
    EXPECT_EQ(
        rotationHistoryLines(db(), QStringLiteral("a"), now),
        QStringList{QStringLiteral("Nightshades (Potato, Tomato) grew here as recently as 2026 \u2014 the "
                                   "general guideline is 3-year spacing.")});
}

TEST_F(RotationConflictsTest, TwoBeanPlotsGiveOneFolkNoteAndOtherFamiliesNone) {
    addPlanCrop(
        db(),
        {.id = QStringLiteral("bean"), .name = QStringLiteral("Bean"), .family = RotationFamily::fabaceae});
    for (const char* plot : {"a", "b"})
        addPlantingIn(db(),
                      {.id = QStringLiteral("bean-") + QLatin1String(plot),
                       .varietyId = unspecified(QStringLiteral("bean")),
                       .status = PlantingStatus::active,
                       .started = on(2026, 4, 1)},
                      {QString::fromLatin1(plot)});
    const QStringList plots{QStringLiteral("a"), QStringLiteral("b")};
    const auto notes = folkAntagonismNotes(db(), plots, RotationFamily::alliaceae, QStringLiteral("Garlic"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.front().startsWith(QStringLiteral("Gardening folklore says ")))
        << notes.front().toStdString();
    EXPECT_TRUE(
        folkAntagonismNotes(db(), plots, RotationFamily::solanaceae, QStringLiteral("Potato")).isEmpty());
    EXPECT_TRUE(folkAntagonismNotes(db(), plots, std::nullopt, QStringLiteral("Garlic")).isEmpty());
}

} // namespace
} // namespace vd
