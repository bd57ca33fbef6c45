#include "data/services/irrigation/public/irrigation_unit.h"

#include "data/fertigation_unit_key.h"
#include "data/services/irrigation/soilless.h"

#include <algorithm>

namespace vd {

QString IrrigationUnit::key() const {
    return (kind == IrrigationUnitKind::irrigationZone ? FertigationUnitKey::forIrrigationZone(id)
                                                       : FertigationUnitKey::forPlanting(id))
        .toString();
}

double mulchFactor(std::optional<MulchType> mulch) {
    switch (mulch.value_or(MulchType::none)) {
    case MulchType::none:
        return 1.0;
    case MulchType::light:
        return 0.92;
    case MulchType::moderate:
        return 0.83;
    case MulchType::heavy:
        return 0.75;
    case MulchType::plastic:
        return 0.65;
    }
    return 1.0;
}

std::vector<IrrigationUnit>
enumerateIrrigationUnits(const std::vector<IrrigationZone>& zones,
                         const std::vector<LabelledPlanting>& plantings, const Property& property,
                         const std::map<QString, std::optional<double>>& plotMulchFactors) {
    std::vector<IrrigationUnit> units;
    for (const auto& zone : zones) {
        if (!zone.isEnabled)
            continue;
        const auto factor = plotMulchFactors.find(zone.id);
        const auto config = configFromIrrigationZone(
            zone, property, factor == plotMulchFactors.end() ? std::nullopt : factor->second);
        if (config)
            units.push_back({IrrigationUnitKind::irrigationZone, zone.name, *config, zone.id});
    }
    for (const auto& [label, planting] : plantings) {
        if (!planting.irrigationType || *planting.irrigationType == IrrigationType::none)
            continue;
        if (const auto config = resolveIrrigationConfig(planting, property))
            units.push_back({IrrigationUnitKind::planting, label, *config, planting.id});
    }
    return units;
}

std::optional<QString> unitKeyForPlanting(const Planting& planting,
                                          const std::map<QString, Zone>& plotsById) {
    // Pointed at, not copied: a run asks this of every planting it looks at.
    const Zone* plot = nullptr;
    if (planting.zoneId)
        if (const auto found = plotsById.find(*planting.zoneId); found != plotsById.end())
            plot = &found->second;
    if (isSoillessPlanting(planting, plot))
        return std::nullopt;
    if (planting.irrigationType == IrrigationType::none)
        return std::nullopt;
    if (planting.irrigationType)
        return FertigationUnitKey::forPlanting(planting.id).toString();
    if (planting.irrigationZoneId)
        return FertigationUnitKey::forIrrigationZone(*planting.irrigationZoneId).toString();
    if (plot && plot->irrigationZoneId)
        return FertigationUnitKey::forIrrigationZone(*plot->irrigationZoneId).toString();
    return std::nullopt;
}

std::optional<double> aggregatePlotMulchFactor(const std::vector<PlotMulchShare>& shares) {
    if (shares.empty())
        return std::nullopt;
    const bool byArea = std::all_of(shares.begin(), shares.end(),
                                    [](const PlotMulchShare& s) { return s.areaSqft && *s.areaSqft > 0; });
    double sum = 0, weights = 0;
    for (const auto& share : shares) {
        const double weight = byArea ? *share.areaSqft : 1.0;
        sum += mulchFactor(share.mulch) * weight;
        weights += weight;
    }
    if (weights <= 0)
        return std::nullopt;
    return sum / weights;
}

namespace {
// The plot's typed area, its override first (an override of 0 counts as no area to weigh by).
std::optional<double> mulchShareArea(const Zone& plot) {
    if (plot.areaSqftOverride)
        return plot.areaSqftOverride;
    if (plot.widthFt && plot.lengthFt)
        return *plot.widthFt * *plot.lengthFt;
    return std::nullopt;
}
} // namespace

std::map<QString, std::optional<double>> zoneMulchFactors(const std::vector<IrrigationZone>& zones,
                                                          const std::map<QString, Zone>& plotsById) {
    std::map<QString, std::optional<double>> factors;
    for (const IrrigationZone& zone : zones) {
        std::vector<PlotMulchShare> shares;
        for (const auto& [id, plot] : plotsById)
            if (plot.irrigationZoneId == zone.id)
                shares.push_back({mulchShareArea(plot), plot.mulchType});
        factors[zone.id] = aggregatePlotMulchFactor(shares);
    }
    return factors;
}

} // namespace vd
