#pragma once

namespace vd {

// How a station's daily highs compare with the forecast service's record of the same days.
struct StationDriftResult {
    int overlapDays = 0;     // dates with both highs
    double meanAbsDiffF = 0; // mean |station - forecast|, 0 below 3 dates
    double correlation = 0;  // Pearson, 0 below 3 dates

    // Far apart and not moving together: the station likely reads another place's weather.
    bool diverged() const { return overlapDays >= 3 && meanAbsDiffF > 9.0 && correlation < 0.6; }
};

} // namespace vd
