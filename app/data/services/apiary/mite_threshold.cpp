/*
 * Turns a mite count into a rate per 100 bees and judges it against a threshold that the season
 * can lower but not raise.
 */
#include "data/services/apiary/public/mite_threshold.h"

#include "data/services/apiary/apiary_season.h"

#include <algorithm>

namespace vd {

std::optional<double> MiteThreshold::per100(std::int64_t count, std::optional<std::int64_t> sampleBees) {
    if (!sampleBees || *sampleBees <= 0)
        return std::nullopt;
    return static_cast<double>(count) * 100.0 / static_cast<double>(*sampleBees);
}

double MiteThreshold::seasonal(double profileThreshold, const QDate& date, std::optional<double> latitude) {
    if (ApiarySeason::inMonthWindow(date.month(), 2, 4, latitude))
        return std::min(profileThreshold, kEarlySpringPer100);
    return profileThreshold;
}

bool MiteThreshold::over(std::int64_t count, std::optional<std::int64_t> sampleBees, double profileThreshold,
                         const QDate& date, std::optional<double> latitude) {
    // Reaching the threshold already counts: 9 mites on 300 bees give 3.0, which is over at 3.0.
    if (const auto rate = per100(count, sampleBees))
        return *rate >= seasonal(profileThreshold, date, latitude);
    // Without a positive sample size the raw count meets the profile's threshold, unadjusted for
    // season.
    return static_cast<double>(count) >= profileThreshold;
}

} // namespace vd
