#pragma once

#include "data/enums.h"

#include <QString>
#include <vector>

namespace vd {

struct Zone;

// The fixed English names and icons of the plot views.
QString plotKindLabel(ZoneKind kind);
QString plotMediumUnitLabel(GrowingMedium medium);
// By kind for a soil (or unset) medium, else by medium.
QString plotGroupLabel(const Zone& plot);
QString plotGroupIcon(const Zone& plot);
// "k:bed", "m:hydroponic": the group a plot is listed under.
QString plotGroupKey(const Zone& plot);
// The twelve group keys in display order: the kinds, then the soilless media.
const std::vector<QString>& plotGroupOrder();
// The label of a group key.
QString plotGroupKeyLabel(const QString& key);
// "Soil", "Hydroponic", "Aquaponic", "Other soilless".
QString plotMediumChoiceLabel(GrowingMedium medium);
bool isSoilPlot(const Zone& plot);

} // namespace vd
