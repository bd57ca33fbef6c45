#pragma once

#include "data/services/climate/public/season_window.h"
#include "data/services/planning/planning_rules.h"
#include "data/services/planning/public/season_plan.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vd {

// When next season's crops start, from their lifecycle rules and the place's season window. Times
// are the property's wall clock: an anchor is the start of its day, and a rule's offset moves it
// by whole days, so a change of the clocks never moves a sowing to the day before.

// The anchor of a rule in `year`: the season's opening (last frost) or closing (first frost, in
// the next year when the season runs over the new year), 15 February for a fixed calendar date;
// none for any other reference or a window without its days.
std::optional<QDateTime> resolveLifecycleReference(const PlanningRule& rule, const SeasonWindow& window,
                                                   int year);

// The earliest sowing (indoors or out) of `year` not more than 14 days before `now`, the first rule
// winning a tie; when this year has none, next year's. None when neither has one.
std::optional<SowChoice> nextSowAction(const std::vector<PlanningRule>& rules, const SeasonWindow& window,
                                       int year, const QDateTime& now, int rollForwardDepth = 0);
// The same over the transplant-out rules.
std::optional<QDateTime> nextTransplantDate(const std::vector<PlanningRule>& rules,
                                            const SeasonWindow& window, int year, const QDateTime& now,
                                            int rollForwardDepth = 0);

// The start and method of a planned crop at property time `now`: from its sowing rules, else its
// transplant rules, else 60 days from now sown directly (also without a window or without rules).
PlannedStart plannedStart(const std::optional<std::vector<PlanningRule>>& rules,
                          const std::optional<SeasonWindow>& window, const QDateTime& now);

} // namespace vd
