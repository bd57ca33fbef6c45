/*
 * Turns a gauge's running daily totals into rain over a window by sorting pointers to the usable
 * readings by time and adding up the change between neighbours.
 */
#include "data/services/irrigation/trailing_gauge_rain.h"

#include <algorithm>

namespace vd {

std::optional<double> trailing24hGaugePrecipIn(const std::vector<WeatherSample>& samples,
                                               const QDateTime& now) {
    std::vector<const WeatherSample*> readings;
    for (const auto& s : samples)
        if (s.source != WeatherSource::openMeteo && s.precipTodayIn)
            readings.push_back(&s);
    if (readings.size() < 2)
        return std::nullopt;
    std::stable_sort(readings.begin(), readings.end(), [](const WeatherSample* a, const WeatherSample* b) {
        return a->sampledAt < b->sampledAt;
    });
    const QDateTime windowStart = now.addSecs(-24 * 3600);
    std::optional<double> sum;
    for (std::size_t i = 1; i < readings.size(); ++i) {
        // A reading at or before the start adds nothing itself, yet stays the baseline for the
        // next one.
        if (readings[i]->sampledAt <= windowStart)
            continue;
        const double current = *readings[i]->precipTodayIn;
        const double previous = *readings[i - 1]->precipTodayIn;
        // Readings 0.2, 0.5 and 0.1 inside the window, after a baseline of 0.2, add 0 + 0.3 + 0.1
        // = 0.4.
        sum = sum.value_or(0) + (current >= previous ? current - previous : current);
    }
    return sum;
}

} // namespace vd
