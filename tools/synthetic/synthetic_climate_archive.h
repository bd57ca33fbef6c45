#pragma once

#include <QByteArray>
#include <QDate>

namespace vd::synthetic {

// Made-up but plausible climates for tests and benchmarks: a yearly cosine of the daily mean
// around its coldest (or hottest) day, a fixed day-to-night range, and an hourly curve with its
// low before dawn and its high mid-afternoon. No randomness: the same call gives the same body.
struct Climate {
    const char* name;
    double meanC;       // annual mean of the daily mean
    double amplitudeC;  // half the swing between the coldest and the warmest day
    double rangeC;      // daily maximum minus daily minimum
    int coldestDoy;     // day of the year (1 = 1 January) of the coldest daily mean

    double dailyMeanC(const QDate& date) const;
    double dailyMaxC(const QDate& date) const { return dailyMeanC(date) + rangeC / 2; }
    double dailyMinC(const QDate& date) const { return dailyMeanC(date) - rangeC / 2; }
    double hourlyC(const QDate& date, int hour) const;
};

// Frosts from about 1 November to 30 March; no summer heat.
inline constexpr Climate kNorthernFrost{"northern frost", 9.0, 14.0, 10.0, 15};
// The same climate half a year later: frosts from about May to September.
inline constexpr Climate kSouthernFrost{"southern frost", 9.0, 14.0, 10.0, 197};
// Never freezes; summer highs above 40 °C from June to August.
inline constexpr Climate kHotFrostFree{"hot frost-free", 30.0, 9.0, 14.0, 15};
// Warm all year with hardly a season.
inline constexpr Climate kAseasonal{"aseasonal", 25.0, 1.5, 8.0, 15};

struct ArchiveShape {
    bool dailyMin = true;
    bool dailyMax = true;
    bool hourly = false;
};

// An Open-Meteo archive answer for the calendar years `firstYear` to `lastYear`.
QByteArray archiveBody(const Climate& climate, int firstYear, int lastYear, ArchiveShape shape = {});

} // namespace vd::synthetic
