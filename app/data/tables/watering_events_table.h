#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// One logged watering; without a planting it counts for the whole garden.
#define VD_WATERING_EVENTS_COLUMNS(C)                                                                        \
    C(id, "id", vd::Text, vd::NotNull, "", "", 76)                                                           \
    C(occurredAt, "occurred_at", vd::DateTime, vd::NotNull, "", "", 76)                                      \
    C(plantingId, "planting_id", vd::Text, vd::Nullable, "", "REFERENCES plantings (id) ON DELETE CASCADE",  \
      76)                                                                                                    \
    C(depthInches, "depth_inches", vd::Real, vd::Nullable, "", "", 76)                                       \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 76)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 76)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 76)

VD_DECLARE_ROW(WateringEvents, WateringEvent, VD_WATERING_EVENTS_COLUMNS)
VD_DECLARE_TABLE(WateringEvents, WateringEvent, VD_WATERING_EVENTS_COLUMNS)

} // namespace vd
