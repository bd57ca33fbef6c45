#pragma once

#include "data/sql_filter.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The weather samples of one day of the property's calendar, summed up.
struct DailyWeather {
    QDate date;
    std::optional<double> minTempF{};
    std::optional<double> maxTempF{};
    double rainIn = 0; // the day's largest "today" reading above 0, else 0
    int sampleCount = 0;
};

// Reads samples as days: the database groups them by their date on the property's calendar
// (each sample shifted by the zone's offset in force at its time), so a year of five-minute
// readings comes back as a few hundred rows.
class DailyWeatherReader {
public:
    // Days with samples between the two unix times (both included), oldest first. `place` narrows
    // the samples (an owned-or-legacy filter on their property); none reads every place's.
    static std::vector<DailyWeather> read(GardenDatabase& db, std::int64_t from, std::int64_t to,
                                          const std::optional<SqlFilter>& place);
};

} // namespace vd
