#pragma once

#include "data/services/plants/public/plant_list_filters.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

using PlantingGroup = std::vector<PlantingListItem>;
// Plantings of one variety and one status share a group, in order of first appearance.
std::vector<PlantingGroup> groupPlantingsForList(const std::vector<PlantingListItem>& items);
// The key of an item's group: variety id, "|", status name.
QString groupKeyOf(const PlantingListItem& item);

QString lifecycleLabel(LifecycleFilter filter);
QString performanceFilterLabel(PerformanceFilter filter);

} // namespace vd
