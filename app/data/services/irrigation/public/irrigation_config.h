#pragma once

#include "data/enums.h"
#include "data/rows/plantings_row.h"
#include "data/rows/properties_row.h"
#include "data/services/irrigation/public/irrigation_zones_row.h"

#include <optional>

namespace vd {

// The watering set-up of one irrigation unit as the advisor sees it: the unit's own values with
// the gaps filled from its zones and the property.
struct IrrigationConfig {
    IrrigationType irrigationType = IrrigationType::drip; // never none in a built config
    int minutesPerRun = 0;
    std::optional<int> runsPerWeek{};
    std::optional<int> intervalDays{};
    int runsPerDay = 1;
    SoilType soilType = SoilType::loam;
    MulchType mulchType = MulchType::none;
    // The area-weighted mulch of a zone's plots; when set it stands in for `mulchType`.
    std::optional<double> plotMulchFactor{};
    std::optional<int> calibrationMinutes{};   // minutes a week the user calibrated the advice to
    std::optional<double> irrigationWaterEc{}; // dS/m

    // Runs per week when at least 1, else 7 / interval when the interval is at least 1, else 0.
    double effectiveRunsPerWeek() const;
    bool isConfigured() const;
    int baselineWeeklyMinutes() const;
    // The weekly minutes the recommendation scales: the calibration when above 0, else the baseline.
    int scalingAnchorMinutes() const;

    bool operator==(const IrrigationConfig&) const = default;
};

// A planting's config: its own values, then the zone it names, then its plot's zone (and the
// property for soil, mulch and water EC), each field on its own. None when the planting's own
// type is none, or the first type found is none or there is none at all.
std::optional<IrrigationConfig>
resolveIrrigationConfig(const Planting& planting, const Property& property,
                        const std::optional<IrrigationZone>& plantingIrrigationZone = {},
                        const std::optional<IrrigationZone>& plotIrrigationZone = {});

// A zone's config over the property's soil, mulch and water EC. The plots' mulch factor applies
// only to a zone without a mulch type of its own. None without a type or with none.
std::optional<IrrigationConfig> configFromIrrigationZone(const IrrigationZone& zone, const Property& property,
                                                         std::optional<double> plotMulchFactor = {});

} // namespace vd
