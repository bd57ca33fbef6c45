#pragma once

#include "data/rows/zones_row.h"
#include "data/services/irrigation/public/irrigation_config.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vd {

enum class IrrigationUnitKind { irrigationZone, planting };

// How a schedule's frequency is typed: as days a week or as an interval in days.
enum class IrrigationFrequencyMode { daysPerWeek, everyNDays };

// One thing whose watering is scheduled: a zone of the property, or a planting with a set-up of
// its own. Its key ("irrigationZone:<id>" or "planting:<id>") names it in fertigation set-ups and
// reminder keys.
struct IrrigationUnit {
    IrrigationUnitKind kind = IrrigationUnitKind::irrigationZone;
    QString label;
    IrrigationConfig config;
    QString id;

    QString key() const;
};

struct LabelledPlanting {
    QString label;
    Planting planting;
};

// One plot's share of a zone's mulch.
struct PlotMulchShare {
    std::optional<double> areaSqft{};
    std::optional<MulchType> mulch{};
};

// How much of the weekly water a mulch saves: the multiplier of the weekly minutes.
double mulchFactor(std::optional<MulchType> mulch);

// The enabled zones with a config first (in the order given), then the plantings with a type of
// their own, resolved without zones.
std::vector<IrrigationUnit>
enumerateIrrigationUnits(const std::vector<IrrigationZone>& zones,
                         const std::vector<LabelledPlanting>& plantings, const Property& property,
                         const std::map<QString, std::optional<double>>& plotMulchFactors);

// The unit that waters a planting: itself when it has a type of its own, else the zone it names,
// else its plot's zone. None for a soilless planting or one whose own type is none.
std::optional<QString> unitKeyForPlanting(const Planting& planting, const std::map<QString, Zone>& plotsById);

// Area-weighted when every share has an area above 0, else a plain mean; none without shares.
std::optional<double> aggregatePlotMulchFactor(const std::vector<PlotMulchShare>& shares);

// Each zone's mulch multiplier, aggregated over the plots it waters.
std::map<QString, std::optional<double>> zoneMulchFactors(const std::vector<IrrigationZone>& zones,
                                                          const std::map<QString, Zone>& plotsById);

} // namespace vd
