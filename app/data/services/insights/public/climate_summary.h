#pragma once

#include "data/helpers/region_rules.h"
#include "data/services/drought/public/drought_level.h"
#include "data/services/weather/public/forecasts_row.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// Which drought monitor serves a place.
enum class DroughtSource { usdm, cdm, cdi };

// The insights' weather and climate section for the active place.
struct ClimateSummary {
    std::optional<QString> hardinessZone;
    // The scale the stored zone is on (none outside every scale's box).
    HardinessScale hardinessScale = HardinessScale::none;
    std::optional<QDate> seasonOpen;
    std::optional<QDate> seasonClose;
    std::optional<int> seasonDays;
    // The next seven days of the place's calendar, oldest first.
    std::vector<Forecast> forecasts;
    DroughtLevel droughtLevel = DroughtLevel::none;
    std::optional<QString> countyName;
    std::optional<QDateTime> reportDate;
    // None: no drought monitor covers the place, so there is no level to report.
    std::optional<DroughtSource> droughtSource;
    // Whether a drought reading has been stored for the place at all (offline, one may never have).
    bool droughtReadingStored = false;
};

// The monitor's short name as the insights show it: "USDM", "CDM", "CDI".
QString droughtSourceName(DroughtSource source);

} // namespace vd
