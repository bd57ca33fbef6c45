#pragma once

#include "data/services/climate/public/season_window.h"

#include <QByteArray>
#include <QDate>
#include <optional>
#include <vector>

namespace vd {

// One decoded answer of the historical weather archive: the daily and hourly series, index for
// index, with times parsed (entries whose time does not parse are left out).
class ClimateArchive {
public:
    struct Hour {
        int year;
        int month;
        std::optional<double> tempC;
    };

    // None when the body is not a JSON object.
    static std::optional<ClimateArchive> parse(const QByteArray& body);

    // The daily series were present with a time list (and, when asked, the named value lists).
    bool hasDaily() const { return m_hasDailyTime; }
    bool hasDailyMin() const { return m_hasDailyTime && m_hasDailyMin; }
    bool hasDailyMax() const { return m_hasDailyTime && m_hasDailyMax; }
    bool hasHourly() const { return m_hasHourly; }

    const std::vector<DailyTemp>& days() const { return m_days; }
    const std::vector<Hour>& hours() const { return m_hours; }

    // Mean number of hours per winter (November to February) at or below 7.2 °C; the first and
    // last winter of the record are partial and left out once there are three or more.
    std::optional<double> chillHoursMeanAnnual() const;
    // Mean number of days per calendar year whose maximum exceeds 30 °C.
    std::optional<double> heatDaysMeanAnnual() const;
    // Lowest daily minimum of the two calendar years before `currentYear`.
    std::optional<double> recentWinterMinC(int currentYear) const;

private:
    std::vector<DailyTemp> m_days;
    std::vector<Hour> m_hours;
    bool m_hasDailyTime = false;
    bool m_hasDailyMin = false;
    bool m_hasDailyMax = false;
    bool m_hasHourly = false;
};

} // namespace vd
