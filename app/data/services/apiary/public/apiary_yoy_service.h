#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/honey_harvests_row.h"
#include "data/services/apiary/public/queens_row.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

struct SwarmEvent {
    // The end date of a queen that ended with reason swarmed.
    QDateTime date{};
    friend bool operator==(const SwarmEvent&, const SwarmEvent&) = default;
};

struct ApiaryYoyRow {
    int year = 0;
    // For the current year the season-to-date count.
    std::optional<int> flyableDays{};
    bool flyableToDate = false;
    std::optional<double> honeyTotal{};
    std::optional<QString> unitLabel{};
    // Oldest first.
    std::vector<SwarmEvent> swarmEvents{};
    bool isEmptyRow() const { return !flyableDays && !honeyTotal && swarmEvents.empty(); }
};

// One row per year for the apiary report (fifteen years at most, newest first), from rows already
// read. Stateless.
class ApiaryYoyService {
public:
    static std::vector<SwarmEvent> swarmEvents(const std::vector<Queen>& queens);
    static std::vector<ApiaryYoyRow> buildRows(int currentYear, std::optional<int> seasonToDateFlyable,
                                               const std::vector<HoneyHarvest>& harvests,
                                               const std::vector<Queen>& queens, std::optional<Units> units,
                                               const std::map<int, int>& yearlyFlyable);
};

} // namespace vd
