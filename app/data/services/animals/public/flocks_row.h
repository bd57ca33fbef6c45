#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per poultry flock of a property. Flocks are archived, not deleted, by the application.
#define VD_FLOCKS_COLUMNS(C)                                                                                 \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(kind, "kind", vd::EnumOf<FlockKind>, vd::NotNull, "'chicken'", "", 1)                                  \
    C(defaultBreed, "default_breed", vd::Text, vd::Nullable, "", "", 1)                                      \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 127)                                                  \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 1)                                             \
    C(zoneId, "zone_id", vd::Text, vd::Nullable, "", "REFERENCES zones (id) ON DELETE SET NULL", 1)          \
    C(defaultEggLogModeOverride, "default_egg_log_mode_override", vd::EnumOf<EggLogMode>, vd::Nullable, "",  \
      "", 1)                                                                                                 \
    C(status, "status", vd::EnumOf<FlockStatus>, vd::NotNull, "'active'", "", 127)                           \
    C(archivedAt, "archived_at", vd::DateTime, vd::Nullable, "", "", 127)                                    \
    C(archivedReason, "archived_reason", vd::EnumOf<ArchivedReason>, vd::Nullable, "", "", 127)              \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Flocks, Flock, VD_FLOCKS_COLUMNS)

} // namespace vd
