#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per stay of a hive away from its home yard; open while ended_at is NULL.
#define VD_HIVE_LOCATION_PERIODS_COLUMNS(C)                                                                  \
    C(id, "id", vd::Text, vd::NotNull, "", "", 115)                                                          \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 115)          \
    C(destinationApiaryId, "destination_apiary_id", vd::Text, vd::Nullable, "",                              \
      "REFERENCES apiaries (id) ON DELETE SET NULL", 115)                                                    \
    C(label, "label", vd::Text, vd::Nullable, "", "", 115)                                                   \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 115)                                             \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 115)                                           \
    C(startedAt, "started_at", vd::DateTime, vd::NotNull, "", "", 115)                                       \
    C(endedAt, "ended_at", vd::DateTime, vd::Nullable, "", "", 115)                                          \
    C(purpose, "purpose", vd::EnumOf<HiveMovePurpose>, vd::Nullable, "", "", 115)                            \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 115)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 115)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 115)

VD_DECLARE_ROW(HiveLocationPeriods, HiveLocationPeriod, VD_HIVE_LOCATION_PERIODS_COLUMNS)

} // namespace vd
