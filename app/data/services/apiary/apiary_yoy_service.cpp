#include "data/services/apiary/public/apiary_yoy_service.h"

#include "data/helpers/honey_amounts.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/apiary/canonical_honey_unit_for_harvests.h"

#include <algorithm>

namespace vd {

namespace {

constexpr int kYoyYears = 15;

// The year on the property's calendar, which may not be the computer's.
int yoyYearOf(const QDateTime& at) {
    return asPropertyTime(at.toLocalTime()).date().year();
}

} // namespace

std::vector<SwarmEvent> ApiaryYoyService::swarmEvents(const std::vector<Queen>& queens) {
    std::vector<SwarmEvent> out;
    for (const Queen& q : queens)
        if (q.endReason == QueenEndReason::swarmed && q.endDate)
            out.push_back({*q.endDate});
    std::stable_sort(out.begin(), out.end(),
                     [](const SwarmEvent& a, const SwarmEvent& b) { return a.date < b.date; });
    return out;
}

std::vector<ApiaryYoyRow> ApiaryYoyService::buildRows(int currentYear, std::optional<int> seasonToDateFlyable,
                                                      const std::vector<HoneyHarvest>& harvests,
                                                      const std::vector<Queen>& queens,
                                                      std::optional<Units> units,
                                                      const std::map<int, int>& yearlyFlyable) {
    const std::vector<SwarmEvent> swarms = swarmEvents(queens);
    const HoneyUnit unit = canonicalHoneyUnitForHarvests(harvests, units);
    std::map<int, double> honeyByYear;
    std::vector<int> years;
    for (const HoneyHarvest& h : harvests) {
        const int y = yoyYearOf(h.harvestedAt);
        if (!honeyByYear.contains(y))
            years.push_back(y);
        honeyByYear[y] += convertHoneyAmount(h.weight, h.unit, unit, h.moisturePct);
    }
    int newest = currentYear;
    for (int y : years)
        newest = std::max(newest, y);
    std::vector<int> swarmYears;
    swarmYears.reserve(swarms.size());
    for (const SwarmEvent& s : swarms) {
        const int y = yoyYearOf(s.date);
        swarmYears.push_back(y);
        newest = std::max(newest, y);
        if (std::find(years.begin(), years.end(), y) == years.end())
            years.push_back(y);
    }
    std::erase_if(years, [&](int y) { return y <= newest - kYoyYears; });
    std::sort(years.begin(), years.end(), std::greater<>());

    std::vector<ApiaryYoyRow> rows;
    for (int y : years) {
        ApiaryYoyRow row{.year = y};
        if (y == currentYear) {
            row.flyableDays = seasonToDateFlyable;
            row.flyableToDate = seasonToDateFlyable.has_value();
        } else if (const auto it = yearlyFlyable.find(y); it != yearlyFlyable.end()) {
            row.flyableDays = it->second;
        }
        if (const auto it = honeyByYear.find(y); it != honeyByYear.end()) {
            row.honeyTotal = it->second;
            row.unitLabel = honeyUnitLabel(unit);
        }
        for (std::size_t i = 0; i < swarms.size(); ++i)
            if (swarmYears[i] == y)
                row.swarmEvents.push_back(swarms[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace vd
