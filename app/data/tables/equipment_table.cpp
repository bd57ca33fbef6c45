#include "data/tables/equipment_table.h"

namespace vd {

VD_DEFINE_TABLE(Equipment, EquipmentData, VD_EQUIPMENT_COLUMNS, "equipment", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
