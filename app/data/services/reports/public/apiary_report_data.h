#pragma once

#include "data/enums.h"
#include "data/services/apiary/public/apiary_yard_rollup_service.h"
#include "data/services/apiary/public/apiary_yoy_service.h"
#include "data/services/apiary/public/hive_weather_surface.h"
#include "data/services/apiary/public/summer_dearth_readiness.h"
#include "data/services/apiary/public/winter_readiness.h"
#include "data/services/drought/public/drought_week.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// The detailed apiary report over every hive and harvest, with the weather of the apiary's place.
struct ApiaryReportData {
    std::optional<ForagingReadout> foraging{};
    std::optional<MoistureReadout> moisture{};
    // From 1 January of this year; empty without coordinates or when the look-up fails.
    std::vector<DroughtWeek> droughtWeeks{};
    // Newest first.
    std::vector<ApiaryYoyRow> yearRows{};
    // Empty unless the active hives stand in two yards or more.
    std::vector<YardRollup> yardRows{};
    // Empty outside the winter-readiness season.
    std::vector<HiveWinterReadiness> winterRows{};
    // Empty unless there are more than six winter rows.
    std::vector<WinterReadinessYardSummary> winterYards{};
    // Empty outside a summer dearth.
    std::vector<HiveDearthReadiness> dearthRows{};
    std::vector<DearthReadinessYardSummary> dearthYards{};
    double honeyLifetime = 0;
    double honeyThisYear = 0;
    // This year's own unit: a year logged only by volume is a volume, even when earlier years
    // weighed theirs.
    QString thisYearUnitLabel{};
    // None when no year has a harvest.
    std::optional<double> averagePerYear{};
    std::int64_t harvestYears = 0;
    // The lifetime total's unit: "lb", "kg", "gal" or "L".
    QString unitLabel{};
    Units units = Units::imperial;
    // False for a first page: its readiness, yards and units alone.
    bool complete = true;

    // Whether the readiness sections and the yards compared are the same.
    bool sameFirstPageAs(const ApiaryReportData& other) const {
        return units == other.units && winterRows == other.winterRows && winterYards == other.winterYards &&
               dearthRows == other.dearthRows && dearthYards == other.dearthYards &&
               yardRows == other.yardRows;
    }
};

} // namespace vd
