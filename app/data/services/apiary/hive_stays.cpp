#include "data/services/apiary/hive_stays.h"

#include "data/helpers/property_time_zone.h"

#include <algorithm>

namespace vd {

bool HiveStays::isReal(const HiveLocationPeriod& stay) {
    if (!stay.endedAt)
        return true;
    // Calendar days of the place, where the beekeeper made the move.
    return asPropertyTime(stay.startedAt).date() != asPropertyTime(*stay.endedAt).date();
}

std::vector<HiveLocationPeriod> HiveStays::shown(const std::vector<HiveLocationPeriod>& newestFirst,
                                                 int limit) {
    std::vector<HiveLocationPeriod> out;
    for (const HiveLocationPeriod& stay : newestFirst) {
        if (static_cast<int>(out.size()) >= limit)
            break;
        if (isReal(stay))
            out.push_back(stay);
    }
    return out;
}

bool HiveStays::anyOpen(const std::vector<HiveLocationPeriod>& stays) {
    return std::any_of(stays.begin(), stays.end(), [](const HiveLocationPeriod& s) { return !s.endedAt; });
}

} // namespace vd
