#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One crop of the catalogue, the level above its varieties.
#define VD_CROPS_COLUMNS(C)                                                                                  \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(name, "name", vd::Text, vd::NotNull, "", "", 1)                                                        \
    C(latinName, "latin_name", vd::Text, vd::Nullable, "", "", 12)                                           \
    C(plantUse, "plant_use", vd::Converted<vd::PlantUseConverter>, vd::NotNull, "'vegetable'", "", 89)       \
    C(habit, "habit", vd::Converted<vd::GrowthHabitConverter>, vd::NotNull, "'unknown'", "", 89)             \
    C(secondaryUses, "secondary_uses", vd::Text, vd::Nullable, "", "", 89)                                   \
    C(isPerennial, "is_perennial", vd::Bool, vd::NotNull, "0", "", 1)                                        \
    C(defaultCareTemplateId, "default_care_template_id", vd::Text, vd::Nullable, "",                         \
      "REFERENCES care_templates (id)", 1)                                                                   \
    C(source, "source", vd::EnumOf<vd::SourceKind>, vd::NotNull, "'preset'", "", 1)                          \
    C(sourceRef, "source_ref", vd::Text, vd::Nullable, "", "", 1)                                            \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(growGuideUrl, "grow_guide_url", vd::Text, vd::Nullable, "", "", 77)                                    \
    C(growGuideTitle, "grow_guide_title", vd::Text, vd::Nullable, "", "", 77)                                \
    C(alsoKnownAs, "also_known_as", vd::Text, vd::Nullable, "", "", 93)                                      \
    C(catalogId, "catalog_id", vd::Text, vd::Nullable, "", "", 130)                                          \
    C(successionEnabled, "succession_enabled", vd::Bool, vd::NotNull, "1", "", 68)                           \
    C(rotationFamily, "rotation_family", vd::EnumOf<vd::RotationFamily>, vd::Nullable, "", "", 104)          \
    C(seasonRole, "season_role", vd::EnumOf<vd::SeasonRole>, vd::Nullable, "", "", 123)                      \
    C(regionTags, "region_tags", vd::Text, vd::Nullable, "", "", 124)                                        \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

VD_DECLARE_ROW(Crops, Crop, VD_CROPS_COLUMNS)

} // namespace vd
