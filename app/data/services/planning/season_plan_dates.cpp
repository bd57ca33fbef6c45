#include "data/services/planning/season_plan_dates.h"

#include "data/helpers/property_time_zone.h"

#include <algorithm>

namespace vd {

namespace {

constexpr int kFloorDays = 14;
constexpr int kDefaultStartDays = 60;

QDateTime startOfDay(const QDate& date) {
    return propertyDateTime(date, QTime(0, 0));
}

QDateTime shiftedByDays(const QDateTime& time, std::int64_t days) {
    return propertyDateTime(time.date().addDays(days), time.time());
}

struct Earliest {
    QDateTime date{};
    LifecycleAction action = LifecycleAction::other;
};

// The earliest dated rule among those `wanted` takes, not before the floor.
std::optional<Earliest> earliestOf(const std::vector<PlanningRule>& rules, const SeasonWindow& window,
                                   int year, const QDateTime& now, bool (*wanted)(LifecycleAction)) {
    const QDateTime floor = shiftedByDays(now, -kFloorDays);
    std::optional<Earliest> kept{};
    for (const PlanningRule& rule : rules) {
        if (!wanted(rule.action))
            continue;
        const auto anchor = resolveLifecycleReference(rule, window, year);
        if (!anchor)
            continue;
        const QDateTime date = shiftedByDays(*anchor, rule.offsetMinDays);
        if (date < floor)
            continue;
        if (!kept || date < kept->date)
            kept = Earliest{date, rule.action};
    }
    return kept;
}

bool isSowing(LifecycleAction action) {
    return action == LifecycleAction::sowIndoor || action == LifecycleAction::sowOutdoor;
}

bool isTransplant(LifecycleAction action) {
    return action == LifecycleAction::transplantOut;
}

} // namespace

std::optional<QDateTime> resolveLifecycleReference(const PlanningRule& rule, const SeasonWindow& window,
                                                   int year) {
    if (!window.hasHinges())
        return std::nullopt;
    switch (rule.reference) {
    case LifecycleReference::lastFrost:
    case LifecycleReference::firstFrost: {
        const auto season = window.hingesForYear(year);
        if (!season)
            return std::nullopt;
        return startOfDay(rule.reference == LifecycleReference::lastFrost ? season->open : season->close);
    }
    case LifecycleReference::fixedCalendarDate:
        return startOfDay(QDate(year, 2, 15));
    default:
        return std::nullopt;
    }
}

std::optional<SowChoice> nextSowAction(const std::vector<PlanningRule>& rules, const SeasonWindow& window,
                                       int year, const QDateTime& now, int rollForwardDepth) {
    if (const auto kept = earliestOf(rules, window, year, now, isSowing))
        return SowChoice{kept->date, kept->action};
    if (rollForwardDepth == 0)
        return nextSowAction(rules, window, year + 1, now, 1);
    return std::nullopt;
}

std::optional<QDateTime> nextTransplantDate(const std::vector<PlanningRule>& rules,
                                            const SeasonWindow& window, int year, const QDateTime& now,
                                            int rollForwardDepth) {
    if (const auto kept = earliestOf(rules, window, year, now, isTransplant))
        return kept->date;
    if (rollForwardDepth == 0)
        return nextTransplantDate(rules, window, year + 1, now, 1);
    return std::nullopt;
}

PlannedStart plannedStart(const std::optional<std::vector<PlanningRule>>& rules,
                          const std::optional<SeasonWindow>& window, const QDateTime& now) {
    const PlannedStart fallback{shiftedByDays(now, kDefaultStartDays), StartedMethod::directSow};
    if (!window || !window->hasHinges() || !rules)
        return fallback;
    const int year = now.date().year();
    if (const auto sow = nextSowAction(*rules, *window, year, now))
        return PlannedStart{sow->date, sow->action == LifecycleAction::sowIndoor ? StartedMethod::transplant
                                                                                 : StartedMethod::directSow};
    if (std::any_of(rules->begin(), rules->end(), [](const auto& r) { return isTransplant(r.action); }))
        return PlannedStart{nextTransplantDate(*rules, *window, year, now).value_or(fallback.date),
                            StartedMethod::transplant};
    return fallback;
}

} // namespace vd
