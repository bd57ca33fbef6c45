/*
 * Checks the date arithmetic behind a season plan: turning a rule's reference into a calendar
 * date, choosing the next sowing among several rules, and falling back to a default start. The
 * cases build on each other, since a reference first needs a day from the season window, a sowing
 * adds the rule's offset to it, and a planned start uses that sowing when there is one. Times are
 * built in the property's time zone, and the current moment is passed in, so the results do not
 * depend on the day the tests run.
 */
#include "data/services/planning/season_plan_dates.h"

#include "data/helpers/property_time_zone.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// A frost-bounded season from 15 April (day 105) to 15 October (day 288) of a common year.
SeasonWindow window() {
    return SeasonWindow{SeasonModel::frostBased, SeasonModel::frostBased, 105, 288};
}

// Noon is the default hour; the case that tests the exact 14-day limit passes hour 0, because half
// a day decides it.
QDateTime at(int y, int m, int d, int hour = 12) {
    return propertyDateTime(QDate(y, m, d), QTime(hour, 0));
}

// The later bound is two weeks after the earlier one, and the expected dates below come from the
// earlier one alone.
PlanningRule rule(LifecycleAction action, LifecycleReference reference, int minDays) {
    return PlanningRule{action, reference, minDays, minDays + 14};
}

struct SowCase {
    const char* name;
    std::vector<PlanningRule> rules;
    QDateTime now;
    // Empty means that no sowing may be found, in which case the action is not compared.
    std::optional<QDate> date;
    LifecycleAction action = LifecycleAction::sowOutdoor;
};

TEST(SeasonPlanDatesTest, NextSowActionPicksTheEarliestSowingAfterTheFloor) {
    using A = LifecycleAction;
    using R = LifecycleReference;
    // A date stays in its year until it is more than 14 days past. With the frost on 15 April and
    // an offset of -42 the sowing falls on 4 March: at midnight on 18 March exactly 14 days have
    // gone by and 2026 holds, while at noon it is 14.5 days and the answer moves to 4 March 2027.
    const SowCase cases[] = {
        {"15 February + 30",
         {rule(A::sowOutdoor, R::fixedCalendarDate, 30)},
         at(2026, 3, 1),
         QDate(2026, 3, 17)},
        {"15 February + 30 in a leap year",
         {rule(A::sowOutdoor, R::fixedCalendarDate, 30)},
         at(2028, 3, 1),
         QDate(2028, 3, 16)},
        {"exactly 14 days past is still this year",
         {rule(A::sowOutdoor, R::lastFrost, -42)},
         at(2026, 3, 18, 0),
         QDate(2026, 3, 4)},
        {"more than 14 days past rolls to next year",
         {rule(A::sowOutdoor, R::lastFrost, -42)},
         at(2026, 3, 18, 12),
         QDate(2027, 3, 4)},
        {"the earlier of two rules",
         {rule(A::sowOutdoor, R::lastFrost, 0), rule(A::sowIndoor, R::lastFrost, -42)},
         at(2026, 1, 10),
         QDate(2026, 3, 4),
         A::sowIndoor},
        {"a tie goes to the first rule",
         {rule(A::sowIndoor, R::lastFrost, 0), rule(A::sowOutdoor, R::lastFrost, 0)},
         at(2026, 1, 10),
         QDate(2026, 4, 15),
         A::sowIndoor},
        {"a tie the other way round",
         {rule(A::sowOutdoor, R::lastFrost, 0), rule(A::sowIndoor, R::lastFrost, 0)},
         at(2026, 1, 10),
         QDate(2026, 4, 15),
         A::sowOutdoor},
        {"first frost counts back from the close",
         {rule(A::sowOutdoor, R::firstFrost, -56)},
         at(2026, 6, 1),
         QDate(2026, 8, 20)},
        {"transplants and other anchors are no sowing",
         {rule(A::transplantOut, R::lastFrost, 0), rule(A::sowOutdoor, R::plantDate, 0)},
         at(2026, 1, 10),
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto choice = nextSowAction(c.rules, window(), c.now.date().year(), c.now);
        ASSERT_EQ(choice.has_value(), c.date.has_value()) << c.name;
        if (!choice)
            continue;
        EXPECT_EQ(choice->date.date(), *c.date) << c.name;
        // Adding 42 times 24 hours across a clock change would land on 23:00 or 01:00, so midnight
        // shows that the shift counts calendar days.
        EXPECT_EQ(choice->date.time(), QTime(0, 0))
            << c.name << ": a shift across a clock change keeps the day";
        EXPECT_EQ(choice->action, c.action) << c.name;
    }
}

TEST(SeasonPlanDatesTest, TheSearchLooksOneYearAheadAtMost) {
    // A floor far beyond any date of this or next year.
    const std::vector<PlanningRule> rules{
        rule(LifecycleAction::sowOutdoor, LifecycleReference::lastFrost, 0)};
    // Starting from 2020 the candidates are 15 April of 2020 and 2021, both well before the floor
    // of 15 February 2026, which is 14 days before now.
    EXPECT_FALSE(nextSowAction(rules, window(), 2020, at(2026, 3, 1)).has_value());
    EXPECT_EQ(nextSowAction(rules, window(), 2025, at(2026, 3, 1))->date.date(), QDate(2026, 4, 15))
        << "2025 has nothing after the floor; 2026 does";
}

TEST(SeasonPlanDatesTest, ReferencesNeedTheWindowsDays) {
    // The season has neither an opening nor a closing day, and all three references then give no
    // date, the fixed calendar one included.
    const SeasonWindow none{SeasonModel::aseasonal, SeasonModel::aseasonal, std::nullopt, std::nullopt};
    for (auto reference : {LifecycleReference::lastFrost, LifecycleReference::firstFrost,
                           LifecycleReference::fixedCalendarDate})
        EXPECT_FALSE(resolveLifecycleReference(PlanningRule{.reference = reference}, none, 2026).has_value());
    // A season over the new year closes in the next one.
    const SeasonWindow southern{SeasonModel::frostBased, SeasonModel::frostBased, 288, 105};
    EXPECT_EQ(
        resolveLifecycleReference(PlanningRule{.reference = LifecycleReference::firstFrost}, southern, 2026)
            ->date(),
        QDate(2027, 4, 15));
    // A bloom cannot be placed from a season window, even one with both days set.
    EXPECT_FALSE(
        resolveLifecycleReference(PlanningRule{.reference = LifecycleReference::bloomStart}, window(), 2026));
}

TEST(SeasonPlanDatesTest, PlannedStartFallsBackToSixtyDaysSownDirectly) {
    using A = LifecycleAction;
    using R = LifecycleReference;
    const QDateTime now = at(2026, 2, 1);
    // 1 February plus 60 days: 27 days to the end of February, 31 for March and 2 more reach 2
    // April.
    const QDate sixty = QDate(2026, 4, 2);
    struct Case {
        const char* name;
        // No value stands for a crop without a care template and an empty list for a template
        // without rules; both lead to the same default.
        std::optional<std::vector<PlanningRule>> rules;
        std::optional<SeasonWindow> window;
        QDate date;
        StartedMethod method;
    };
    // Date and method are settled separately. The transplant rule tied to the plant date yields no
    // date and so gets the 60-day default, yet the method stays transplant. Without a window the
    // indoor rule has no say at all, and the crop is sown directly.
    const Case cases[] = {
        {"no window", std::vector<PlanningRule>{rule(A::sowIndoor, R::lastFrost, -42)}, std::nullopt, sixty,
         StartedMethod::directSow},
        {"no care template", std::nullopt, window(), sixty, StartedMethod::directSow},
        {"no rules at all", std::vector<PlanningRule>{}, window(), sixty, StartedMethod::directSow},
        {"sown indoors means transplanted", std::vector<PlanningRule>{rule(A::sowIndoor, R::lastFrost, -42)},
         window(), QDate(2026, 3, 4), StartedMethod::transplant},
        {"sown outdoors", std::vector<PlanningRule>{rule(A::sowOutdoor, R::lastFrost, 7)}, window(),
         QDate(2026, 4, 22), StartedMethod::directSow},
        {"only a transplant rule", std::vector<PlanningRule>{rule(A::transplantOut, R::lastFrost, 14)},
         window(), QDate(2026, 4, 29), StartedMethod::transplant},
        {"a transplant rule without a date",
         std::vector<PlanningRule>{rule(A::transplantOut, R::plantDate, 14)}, window(), sixty,
         StartedMethod::transplant},
    };
    for (const auto& c : cases) {
        const PlannedStart start = plannedStart(c.rules, c.window, now);
        EXPECT_EQ(start.date.date(), c.date) << c.name;
        EXPECT_EQ(start.method, c.method) << c.name;
    }
}

} // namespace
} // namespace vd
