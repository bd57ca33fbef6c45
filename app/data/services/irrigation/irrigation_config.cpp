/*
 * Builds the watering settings that apply to a planting or a zone and turns them into weekly runs
 * and minutes. The two resolvers fill a config from the most specific source that has a value,
 * then the property, then a fixed default where one exists. They return nothing when irrigation is
 * unset or none, but a returned config may still lack minutes or a schedule, so isConfigured has
 * to be asked before its figures are used. The weekly figures all rest on effectiveRunsPerWeek.
 */
#include "data/services/irrigation/public/irrigation_config.h"

#include <cmath>

namespace vd {

namespace {

// Keeps an absent value absent instead of making it zero, so the callers choose the default with
// value_or.
std::optional<int> asInt(const std::optional<std::int64_t>& value) {
    if (!value)
        return std::nullopt;
    return int(*value);
}

// Set means present, not nonzero: from {empty, 0, 5} the answer is 0, and a later source cannot
// replace it.
template <class T> std::optional<T> firstOf(std::initializer_list<std::optional<T>> values) {
    for (const auto& v : values)
        if (v)
            return v;
    return std::nullopt;
}

} // namespace

// A runs-per-week count of at least 1 beats the interval. An interval of 3 days gives 7 / 3, about
// 2.33 runs, so the result can be fractional; 0 means there is no usable schedule.
double IrrigationConfig::effectiveRunsPerWeek() const {
    if (runsPerWeek && *runsPerWeek >= 1)
        return *runsPerWeek;
    if (intervalDays && *intervalDays >= 1)
        return 7.0 / *intervalDays;
    return 0;
}

bool IrrigationConfig::isConfigured() const {
    if (irrigationType == IrrigationType::none || minutesPerRun <= 0 || runsPerDay <= 0)
        return false;
    return effectiveRunsPerWeek() > 0;
}

// Rounds only after multiplying, so a fractional run count keeps its share: 20 minutes, 2 runs a
// day and an interval of 3 days give 93.3, hence 93.
int IrrigationConfig::baselineWeeklyMinutes() const {
    return int(std::round(double(minutesPerRun) * runsPerDay * effectiveRunsPerWeek()));
}

int IrrigationConfig::scalingAnchorMinutes() const {
    // A calibration of zero or less counts as not set and falls back to the schedule's own
    // minutes.
    if (calibrationMinutes && *calibrationMinutes > 0)
        return *calibrationMinutes;
    return baselineWeeklyMinutes();
}

std::optional<IrrigationConfig>
resolveIrrigationConfig(const Planting& planting, const Property& property,
                        const std::optional<IrrigationZone>& plantingIrrigationZone,
                        const std::optional<IrrigationZone>& plotIrrigationZone) {
    if (planting.irrigationType == IrrigationType::none)
        return std::nullopt;
    const IrrigationZone* own = plantingIrrigationZone ? &*plantingIrrigationZone : nullptr;
    const IrrigationZone* plot = plotIrrigationZone ? &*plotIrrigationZone : nullptr;
    // Each field takes the first value set along planting → its zone → its plot's zone.
    const auto pick = [&](auto plantingValue, auto zoneField) {
        using T = std::decay_t<decltype(plantingValue)>;
        // T is the optional type of the planting's field, so T{} stands for a missing zone and is
        // skipped by firstOf.
        return firstOf<typename T::value_type>(
            {plantingValue, own ? own->*zoneField : T{}, plot ? plot->*zoneField : T{}});
    };
    const auto type = pick(planting.irrigationType, &IrrigationZone::irrigationType);
    // Also catches a none that came from a zone: the planting's own zone set to none hides a type
    // set on the plot's zone.
    if (!type || *type == IrrigationType::none)
        return std::nullopt;
    IrrigationConfig config;
    config.irrigationType = *type;
    config.minutesPerRun =
        asInt(pick(planting.irrigationMinutesPerRun, &IrrigationZone::irrigationMinutesPerRun)).value_or(0);
    config.runsPerWeek = asInt(pick(planting.irrigationRunsPerWeek, &IrrigationZone::irrigationRunsPerWeek));
    config.intervalDays =
        asInt(pick(planting.irrigationIntervalDays, &IrrigationZone::irrigationIntervalDays));
    // Missing runs per day count as one, whereas missing minutes become 0, which isConfigured
    // rejects.
    config.runsPerDay =
        asInt(pick(planting.irrigationRunsPerDay, &IrrigationZone::irrigationRunsPerDay)).value_or(1);
    // Soil and mulch go on to the property's value before the default, unlike the schedule fields,
    // which stop at the zones.
    config.soilType =
        firstOf<SoilType>({pick(planting.soilType, &IrrigationZone::soilType), property.soilType})
            .value_or(SoilType::loam);
    config.mulchType =
        firstOf<MulchType>({pick(planting.mulchType, &IrrigationZone::mulchType), property.mulchType})
            .value_or(MulchType::none);
    config.calibrationMinutes =
        asInt(pick(planting.irrigationCalibrationMinutes, &IrrigationZone::irrigationCalibrationMinutes));
    // Plantings carry no water EC of their own.
    config.irrigationWaterEc =
        firstOf<double>({own ? own->irrigationWaterEc : std::nullopt,
                         plot ? plot->irrigationWaterEc : std::nullopt, property.irrigationWaterEc});
    return config;
}

std::optional<IrrigationConfig> configFromIrrigationZone(const IrrigationZone& zone, const Property& property,
                                                         std::optional<double> plotMulchFactor) {
    if (!zone.irrigationType || *zone.irrigationType == IrrigationType::none)
        return std::nullopt;
    IrrigationConfig config;
    config.irrigationType = *zone.irrigationType;
    config.minutesPerRun = asInt(zone.irrigationMinutesPerRun).value_or(0);
    config.runsPerWeek = asInt(zone.irrigationRunsPerWeek);
    config.intervalDays = asInt(zone.irrigationIntervalDays);
    config.calibrationMinutes = asInt(zone.irrigationCalibrationMinutes);
    config.runsPerDay = asInt(zone.irrigationRunsPerDay).value_or(1);
    config.soilType = firstOf<SoilType>({zone.soilType, property.soilType}).value_or(SoilType::loam);
    config.mulchType = firstOf<MulchType>({zone.mulchType, property.mulchType}).value_or(MulchType::none);
    config.irrigationWaterEc = firstOf<double>({zone.irrigationWaterEc, property.irrigationWaterEc});
    // The zone's own mulch beats its plots' factor, which beats the property's mulch.
    if (!zone.mulchType)
        config.plotMulchFactor = plotMulchFactor;
    return config;
}

} // namespace vd
