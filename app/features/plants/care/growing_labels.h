#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// The label tables of the hydroponic and mushroom cards and their log sheets (fixed English).

QString hydroSystemLabel(HydroSystem system);
// Care guidance for the system type, with its sources.
QString hydroSystemGuidance(HydroSystem system);
QString hydroActionLabel(HydroSolutionAction action);
// "L" or "gal"; an absent unit counts as litres.
QString hydroVolumeUnitLabel(std::optional<HydroVolumeUnit> unit);

QString mushroomMethodLabel(MushroomMethod method);
// "logs", "blocks", "beds": what a quantity of the method counts.
QString mushroomQuantityWord(MushroomMethod method);
QString mushroomMethodGuidance(MushroomMethod method);
QString mushroomStageLabel(MushroomStage stage);
QString mushroomYieldUnitLabel(MushroomYieldUnit unit);

// A whole value without a decimal part (2.0 prints 2), else the shortest text that reads back as
// the same number (1.75, 0.8).
QString trimmedNumber(double value);

} // namespace vd
