#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// The label tables of the hydroponic and mushroom cards and their log sheets, in the catalogue's
// language.

QString hydroSystemLabel(HydroSystem system);
// Care guidance for the system type, with its sources.
QString hydroSystemGuidance(HydroSystem system);
QString hydroActionLabel(HydroSolutionAction action);
// "L" or "gal"; an absent unit counts as litres.
QString hydroVolumeUnitLabel(std::optional<HydroVolumeUnit> unit);

QString mushroomMethodLabel(MushroomMethod method);
// "3 logs", "3 blocks", "3 beds": a quantity of what the method counts.
QString mushroomQuantityText(MushroomMethod method, qint64 quantity);
QString mushroomMethodGuidance(MushroomMethod method);
QString mushroomStageLabel(MushroomStage stage);
QString mushroomYieldUnitLabel(MushroomYieldUnit unit);

// A whole value without a decimal part (2.0 prints 2), else the shortest text that reads back as
// the same number (1.75, 0.8).
QString trimmedNumber(double value);

} // namespace vd
