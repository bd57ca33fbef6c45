#pragma once

#include "data/enums/column_converters.h"
#include "data/table/row_copy.h"
#include "data/table/table_row.h"

namespace vd {

// One variety of a crop with its growing facts; every crop also has a placeholder named "Unspecified".
#define VD_VARIETIES_COLUMNS(C)                                                                              \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(cropId, "crop_id", vd::Text, vd::NotNull, "", "REFERENCES crops (id) ON DELETE CASCADE", 1)            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(latinName, "latin_name", vd::Text, vd::Nullable, "", "", 1)                                            \
    C(daysToMaturity, "days_to_maturity", vd::Int, vd::Nullable, "", "", 1)                                  \
    C(daysToMaturityMax, "days_to_maturity_max", vd::Int, vd::Nullable, "", "", 77)                          \
    C(plantSpacing, "plant_spacing", vd::Text, vd::Nullable, "", "", 77)                                     \
    C(seedDepth, "seed_depth", vd::Text, vd::Nullable, "", "", 77)                                           \
    C(idealTemp, "ideal_temp", vd::Text, vd::Nullable, "", "", 77)                                           \
    C(sunExposure, "sun_exposure", vd::Text, vd::Nullable, "", "", 77)                                       \
    C(frostHardy, "frost_hardy", vd::Bool, vd::Nullable, "", "", 77)                                         \
    C(sproutDays, "sprout_days", vd::Text, vd::Nullable, "", "", 77)                                         \
    C(careOverridesId, "care_overrides_id", vd::Text, vd::Nullable, "", "REFERENCES care_templates (id)", 1) \
    C(isDefault, "is_default", vd::Bool, vd::NotNull, "0", "", 1)                                            \
    C(source, "source", vd::EnumOf<vd::SourceKind>, vd::NotNull, "'user'", "", 1)                            \
    C(hardinessZoneMin, "hardiness_zone_min", vd::Text, vd::Nullable, "", "", 48)                            \
    C(hardinessZoneMax, "hardiness_zone_max", vd::Text, vd::Nullable, "", "", 48)                            \
    C(pollinationNote, "pollination_note", vd::Text, vd::Nullable, "", "", 79)                               \
    C(ripeningSeason, "ripening_season", vd::Text, vd::Nullable, "", "", 79)                                 \
    C(matureSize, "mature_size", vd::Text, vd::Nullable, "", "", 79)                                         \
    C(yearsToBearing, "years_to_bearing", vd::Text, vd::Nullable, "", "", 79)                                \
    C(chillHours, "chill_hours", vd::Text, vd::Nullable, "", "", 79)                                         \
    C(plantingWindowJson, "planting_window_json", vd::Text, vd::Nullable, "", "", 92)                        \
    C(soilPh, "soil_ph", vd::Text, vd::Nullable, "", "", 88)                                                 \
    C(soilTexture, "soil_texture", vd::Text, vd::Nullable, "", "", 88)                                       \
    C(soilDrainage, "soil_drainage", vd::Text, vd::Nullable, "", "", 88)                                     \
    C(sourceName, "source_name", vd::Text, vd::Nullable, "", "", 79)                                         \
    C(sourceUrl, "source_url", vd::Text, vd::Nullable, "", "", 79)                                           \
    C(sourcesJson, "sources_json", vd::Text, vd::Nullable, "", "", 80)                                       \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Varieties, Variety, VD_VARIETIES_COLUMNS)

// A value set with every field present in `changes` replaced and the others kept.
VarietiesCompanion copyWith(const VarietiesCompanion& values, const VarietiesCompanion& changes);

// The row with every field present in `changes` replaced; a present NULL clears a nullable field.
Variety copyWith(const Variety& row, const VarietiesCompanion& changes);

} // namespace vd
