// The planning dates that hang on "today" and on calendar years, in every zone of the table.
#include "data/services/planning/crop_rotation_service.h"
#include "data/services/planning/plot_planner_service.h"
#include "platform/clock.h"
#include "support/local_zone.h"
#include "support/planning_rows.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

using namespace vd::test;

// The rows SetUp writes serve the tests below, while the dates that matter are set inside each
// test, since they lie minutes from a midnight and so expose a date taken in the wrong zone.
class PlanningDates : public ::testing::Test {
protected:
    void SetUp() override {
        addPlanningPlace(db());
        addPlanningPlot(db(), QStringLiteral("bed"));
        addPlanCrop(db(), {.id = QStringLiteral("tomato"),
                           .name = QStringLiteral("Tomato"),
                           .family = RotationFamily::solanaceae,
                           .templateId = QStringLiteral("tomato-t")});
        // The offsets are days from the last frost on 15 April: 56 days before is 18 February and
        // 42 days before is 4 March, which gives the window tested below.
        addRule(db(), QStringLiteral("tomato-t"), LifecycleAction::sowIndoor, LifecycleReference::lastFrost,
                -56, -42);
    }
    GardenDatabase& db() { return temp.db(); }
    std::size_t readyCount(const QDateTime& now) {
        // The clock override has to be a named local, because it must still be in force while the
        // planner reads the current time in the return statement.
        ScopedClock at(now);
        return PlotPlannerService(db(), frost).readyToGrowNow().size();
    }

    TempDatabase temp;
    FixedFrostDates frost{FrostDates{QDate(2025, 4, 15), QDate(2025, 9, 10)}};
};

class PlanningDatesZones : public InEveryZone<PlanningDates> {};
VD_IN_EVERY_ZONE(PlanningDatesZones);

// Both instants sit half an hour from New Year in local time. At UTC-5 the archiving falls at
// 04:30 UTC on 1 January 2025, so a year read from UTC would be 2025 rather than 2024. At UTC+2
// the query falls on 31 December 2024 in UTC and would give 0 years since.
TEST_P(PlanningDatesZones, TheLastEveningOfTheYearCountsForThatYear) {
    addPlantingIn(db(),
                  {.id = QStringLiteral("t"),
                   .varietyId = unspecified(QStringLiteral("tomato")),
                   .status = PlantingStatus::archived,
                   .started = QDateTime(QDate(2024, 5, 1), QTime(9, 0)),
                   .archivedAt = QDateTime(QDate(2024, 12, 31), QTime(23, 30))},
                  {QStringLiteral("bed")});
    const auto h = CropRotationService(db()).familyHistoryForZone(QStringLiteral("bed"),
                                                                  QDateTime(QDate(2025, 1, 1), QTime(0, 30)));
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].lastYear, 2024);
    EXPECT_EQ(h[0].yearsSince, 1);
}

TEST_P(PlanningDatesZones, ASowingWindowHoldsThroughItsLastDay) {
    addPlanPlanting(db(), {.id = QStringLiteral("t"),
                           .varietyId = unspecified(QStringLiteral("tomato")),
                           .status = PlantingStatus::planned});
    // The indoor window runs from 18 February to 4 March.
    EXPECT_EQ(readyCount(QDateTime(QDate(2025, 3, 4), QTime(23, 30))), 1u);
    EXPECT_EQ(readyCount(QDateTime(QDate(2025, 3, 5), QTime(0, 30))), 0u);
}

TEST_P(PlanningDatesZones, DaysUntilFrostCountFromTheLocalDate) {
    ScopedClock at(QDateTime(QDate(2025, 8, 1), QTime(0, 30)));
    // With the sowing rule gone, the 56 to 42 day window no longer applies and the planner falls
    // back on its assumed indoor time.
    db().lifecycleRules().deleteWhere();
    // 40 days to the frost: the tomato's assumed 42 days indoors make it late.
    const auto plan = PlotPlannerService(db(), frost).planPlots({QStringLiteral("bed")}, {}).front();
    ASSERT_EQ(plan.suggestions.size(), 1u);
    EXPECT_TRUE(plan.suggestions[0].reason);
}

} // namespace
} // namespace vd
