#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per colony with its hive body. Hives are archived, never deleted, by the application;
// an archived hive's updated_at is the time it was archived.
#define VD_HIVES_COLUMNS(C)                                                                                  \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(hiveType, "hive_type", vd::EnumOf<HiveType>, vd::NotNull, "'langstroth'", "", 1)                       \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 127)                                                  \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 1)                                             \
    C(zoneId, "zone_id", vd::Text, vd::Nullable, "", "REFERENCES zones (id) ON DELETE SET NULL", 1)          \
    C(establishedDate, "established_date", vd::DateTime, vd::NotNull, "", "", 1)                             \
    C(status, "status", vd::EnumOf<HiveStatus>, vd::NotNull, "'active'", "", 1)                              \
    C(archivedReason, "archived_reason", vd::EnumOf<ArchivedReason>, vd::Nullable, "", "", 1)                \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(sunExposure, "sun_exposure", vd::EnumOf<SunExposure>, vd::Nullable, "", "", 42)                        \
    C(windExposure, "wind_exposure", vd::EnumOf<WindExposure>, vd::Nullable, "", "", 42)                     \
    C(winterConfigJson, "winter_config_json", vd::Text, vd::Nullable, "", "", 42)                            \
    C(equipmentJson, "equipment_json", vd::Text, vd::Nullable, "", "", 116)                                  \
    C(equipmentUpdatedAt, "equipment_updated_at", vd::DateTime, vd::Nullable, "", "", 116)                   \
    C(environmentalNotes, "environmental_notes", vd::Text, vd::Nullable, "", "", 42)                         \
    C(yard, "yard", vd::Text, vd::Nullable, "", "", 63)                                                      \
    C(apiaryId, "apiary_id", vd::Text, vd::Nullable, "", "REFERENCES apiaries (id) ON DELETE SET NULL", 115) \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Hives, Hive, VD_HIVES_COLUMNS)

} // namespace vd
