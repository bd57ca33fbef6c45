#pragma once

#include "data/enums.h"
#include "data/services/finance/public/equipment_api.h"

#include <QString>

namespace vd {

QString equipmentCategoryLabel(EquipmentCategory category);
// The category icon's name in the icon font.
QString equipmentCategoryIcon(EquipmentCategory category);
QString equipmentStatusLabel(EquipmentStatus status);
// The custom label of a record of category other when it has one, else its category's label.
QString equipmentDisplayCategoryLabel(const EquipmentData& equipment);

} // namespace vd
