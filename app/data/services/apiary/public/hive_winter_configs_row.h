#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per hive and winter: the set-up it went into the winter with and how it came through.
#define VD_HIVE_WINTER_CONFIGS_COLUMNS(C)                                                                    \
    C(id, "id", vd::Text, vd::NotNull, "", "", 65)                                                           \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 65)           \
    C(winterStartYear, "winter_start_year", vd::Int, vd::NotNull, "", "", 65)                                \
    C(configJson, "config_json", vd::Text, vd::NotNull, "", "", 65)                                          \
    C(outcome, "outcome", vd::EnumOf<WinterOutcome>, vd::Nullable, "", "", 75)                               \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 65)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 65)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 65)

VD_DECLARE_ROW(HiveWinterConfigs, HiveWinterConfig, VD_HIVE_WINTER_CONFIGS_COLUMNS)

} // namespace vd
