#include "data/tables/planting_loss_events_table.h"

namespace vd {

VD_DEFINE_TABLE(PlantingLossEvents, PlantingLossEvent, VD_PLANTING_LOSS_EVENTS_COLUMNS,
                "planting_loss_events", VD_KEY("id"), VD_NO_UNIQUE)

} // namespace vd
