#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// Calibrated honey buckets: fill height (inches) to volume (US gallons) by calibration points.
#define VD_BUCKETS_COLUMNS(C)                                                                                \
    C(id, "id", vd::Text, vd::NotNull, "", "", 38)                                                           \
    C(name, "name", vd::Text, vd::NotNull, "", "", 38)                                                       \
    C(heightIn, "height_in", vd::Real, vd::NotNull, "", "", 38)                                              \
    C(calibrationPointsJson, "calibration_points_json", vd::Text, vd::NotNull, "'[]'", "", 38)               \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 38)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 38)

VD_DECLARE_ROW(Buckets, Bucket, VD_BUCKETS_COLUMNS)

} // namespace vd
