#include "data/services/fertilizer/public/feeding_timeline.h"

namespace vd {

bool FeedingTimelineRules::inUsRegion(std::optional<double> latitude, std::optional<double> longitude) {
    if (!latitude || !longitude)
        return false;
    const double lat = *latitude, lon = *longitude;
    const auto inside = [&](double south, double north, double west, double east) {
        return lat >= south && lat <= north && lon >= west && lon <= east;
    };
    return inside(24.5, 49.5, -125, -66.5) || inside(51, 72, -180, -130) || inside(18.5, 23, -161, -154.5);
}

ProductStageFit FeedingTimelineRules::productFit(FeedingEmphasis emphasis, double n, double p, double k) {
    const bool nLed = n > p && n > k;
    const bool nFree = n == 0 && (p > 0 || k > 0);
    switch (emphasis) {
    case FeedingEmphasis::nLead:
        return nLed ? ProductStageFit::fits : nFree ? ProductStageFit::conflicts : ProductStageFit::neutral;
    case FeedingEmphasis::balanced:
        return n > 0 && p > 0 && k > 0 ? ProductStageFit::fits
               : nFree                 ? ProductStageFit::conflicts
                                       : ProductStageFit::neutral;
    case FeedingEmphasis::kLead:
        return !nLed && k > n && k > 0 ? ProductStageFit::fits
               : nLed                  ? ProductStageFit::conflicts
                                       : ProductStageFit::neutral;
    case FeedingEmphasis::lowN:
        return !nLed && ((n < p && n < k) || nFree) ? ProductStageFit::fits
               : nLed                               ? ProductStageFit::conflicts
                                                    : ProductStageFit::neutral;
    case FeedingEmphasis::none:
        break;
    }
    return ProductStageFit::neutral;
}

} // namespace vd
