#include "data/services/irrigation/public/irrigation_zone_rules.h"

#include <cmath>

namespace vd {

namespace {

const QString kFertigationRequired = QStringLiteral(
    "Tank size, dilution ratio, and flow rate are required for fertigation. Turn fertigation off "
    "if you're not ready to set them yet, or fill them in to save.");

QString typeShortLabel(IrrigationType type) {
    switch (type) {
    case IrrigationType::drip:
        return QStringLiteral("Drip");
    case IrrigationType::soakerHose:
        return QStringLiteral("Soaker");
    case IrrigationType::sprinkler:
        return QStringLiteral("Sprinkler");
    case IrrigationType::microSpray:
        return QStringLiteral("Mist");
    case IrrigationType::handWater:
        return QStringLiteral("Hand-watered");
    case IrrigationType::none:
        break;
    }
    return {};
}

bool hasSystem(const ZoneEdit& edit) {
    return edit.irrigationType && *edit.irrigationType != IrrigationType::none;
}

} // namespace

QString IrrigationZoneRules::summary(const IrrigationZone& zone) {
    if (!zone.irrigationType || *zone.irrigationType == IrrigationType::none)
        return QStringLiteral("No schedule yet — click to configure");
    const std::int64_t runs = zone.irrigationRunsPerDay.value_or(1);
    const std::int64_t minutes = zone.irrigationMinutesPerRun.value_or(0);
    const QString run = runs < 2 ? QStringLiteral("%1 min").arg(minutes)
                                 : QStringLiteral("%1 min ×%2/day").arg(minutes).arg(runs);
    const QString frequency = zone.irrigationIntervalDays
                                  ? QStringLiteral("every %1 d").arg(*zone.irrigationIntervalDays)
                                  : QStringLiteral("%1×/wk").arg(zone.irrigationRunsPerWeek.value_or(0));
    return typeShortLabel(*zone.irrigationType) + QStringLiteral(" · ") + run + QStringLiteral(" · ") +
           frequency;
}

std::optional<std::int64_t> IrrigationZoneRules::calibrationMinutes(const ZoneEdit& edit) {
    if (!edit.resetCalibration || !edit.minutesPerRun || !edit.frequency || *edit.frequency < 1 ||
        !hasSystem(edit))
        return std::nullopt;
    const double runsPerWeek = edit.mode == IrrigationFrequencyMode::daysPerWeek
                                   ? double(*edit.frequency)
                                   : 7.0 / double(*edit.frequency);
    return std::int64_t(std::round(double(*edit.minutesPerRun) * double(edit.runsPerDay) * runsPerWeek));
}

QString IrrigationZoneRules::refusal(const ZoneEdit& edit) {
    if (edit.name.trimmed().isEmpty())
        return QStringLiteral("Give the zone a name first.");
    if (edit.fertigation) {
        const auto& f = *edit.fertigation;
        if (!(f.tankGal > 0) || f.dilutionRatio < 1 || !(f.systemFlowGph > 0))
            return kFertigationRequired;
        // A dose of 0 or less would plan empty or negative refills; blank means the default.
        const auto notAbove0 = [](const std::optional<double>& dose) { return dose && !(*dose > 0); };
        if (notAbove0(f.doseLbPer1000Sqft) || notAbove0(f.doseCupsPer1000Sqft))
            return QStringLiteral("A custom dose must be above 0 — or leave it blank to use the default.");
    }
    // A schedule the advisor cannot run on would be stored silently otherwise.
    if (edit.minutesPerRun && *edit.minutesPerRun < 1)
        return QStringLiteral("Minutes per run must be at least 1.");
    if (edit.frequency && edit.mode == IrrigationFrequencyMode::daysPerWeek &&
        (*edit.frequency < 1 || *edit.frequency > 7))
        return QStringLiteral("Days / week must be between 1 and 7.");
    if (edit.frequency && edit.mode == IrrigationFrequencyMode::everyNDays && *edit.frequency < 1)
        return QStringLiteral("Every N days must be at least 1.");
    if (edit.runsPerDay < 1 || edit.runsPerDay > 2)
        return QStringLiteral("Sessions per watering day must be 1 or 2.");
    return {};
}

} // namespace vd
