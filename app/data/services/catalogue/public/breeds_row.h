/*
 * Describes the poultry breed table as one column list, which the row macro at the end turns into
 * the row declaration. Each entry ties a C++ member to its SQL column, type, nullability and
 * default, so both sides are changed in one place. Identity, kind, the heritage and bantam flags
 * and the two timestamps are required, while the descriptive columns are nullable. Readers
 * therefore have to handle a breed with no egg, weight or origin data.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The poultry breed catalogue; ids come from the catalogue data. kind is plain text.
// bantam_url and source_url are catalogue data, not trusted links: open them only through ExternalUrl.
#define VD_BREEDS_COLUMNS(C)                                                                                 \
    C(id, "id", vd::Text, vd::NotNull, "", "", 86)                                                           \
    C(name, "name", vd::Text, vd::NotNull, "", "", 86)                                                       \
    C(kind, "kind", vd::Text, vd::NotNull, "'chicken'", "", 86)                                              \
    C(purpose, "purpose", vd::Text, vd::Nullable, "", "", 86)                                                \
    C(eggColor, "egg_color", vd::Text, vd::Nullable, "", "", 86)                                             \
    C(eggColorGroup, "egg_color_group", vd::Text, vd::Nullable, "", "", 86)                                  \
    C(eggSize, "egg_size", vd::Text, vd::Nullable, "", "", 86)                                               \
    C(eggsPerYearMin, "eggs_per_year_min", vd::Int, vd::Nullable, "", "", 86)                                \
    C(eggsPerYearMax, "eggs_per_year_max", vd::Int, vd::Nullable, "", "", 86)                                \
    C(weightHenLbs, "weight_hen_lbs", vd::Real, vd::Nullable, "", "", 86)                                    \
    C(weightRoosterLbs, "weight_rooster_lbs", vd::Real, vd::Nullable, "", "", 86)                            \
    C(temperament, "temperament", vd::Text, vd::Nullable, "", "", 86)                                        \
    C(temperamentGroup, "temperament_group", vd::Text, vd::Nullable, "", "", 86)                             \
    C(broody, "broody", vd::Text, vd::Nullable, "", "", 86)                                                  \
    C(broodyGroup, "broody_group", vd::Text, vd::Nullable, "", "", 86)                                       \
    C(sizeGroup, "size_group", vd::Text, vd::Nullable, "", "", 86)                                           \
    C(showClass, "show_class", vd::Text, vd::Nullable, "", "", 86)                                           \
    C(countryOfOrigin, "country_of_origin", vd::Text, vd::Nullable, "", "", 86)                              \
    C(apaRecognized, "apa_recognized", vd::Bool, vd::Nullable, "", "", 86)                                   \
    C(apaYear, "apa_year", vd::Int, vd::Nullable, "", "", 86)                                                \
    C(conservationStatus, "conservation_status", vd::Text, vd::Nullable, "", "", 86)                         \
    C(heritage, "heritage", vd::Bool, vd::NotNull, "0", "", 86)                                              \
    C(bantamOnly, "bantam_only", vd::Bool, vd::NotNull, "0", "", 86)                                         \
    C(bantamAvailable, "bantam_available", vd::Bool, vd::NotNull, "0", "", 86)                               \
    C(bantamWeightHenLbs, "bantam_weight_hen_lbs", vd::Real, vd::Nullable, "", "", 86)                       \
    C(bantamWeightRoosterLbs, "bantam_weight_rooster_lbs", vd::Real, vd::Nullable, "", "", 86)               \
    C(bantamEggSize, "bantam_egg_size", vd::Text, vd::Nullable, "", "", 86)                                  \
    C(bantamUrl, "bantam_url", vd::Text, vd::Nullable, "", "", 86)                                           \
    C(blurb, "blurb", vd::Text, vd::Nullable, "", "", 86)                                                    \
    C(sourceName, "source_name", vd::Text, vd::Nullable, "", "", 86)                                         \
    C(sourceUrl, "source_url", vd::Text, vd::Nullable, "", "", 86)                                           \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 86)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 86)

// The list is passed by name and takes the per-column macro as its parameter C, so one list can be
// expanded in different ways. A new column is a new C entry there, and every line of the list but
// the last must end in a backslash, or the macro stops early. Defaults are written as SQL text,
// which is why 'chicken' carries its own quotes inside the C++ string. apa_recognized is nullable,
// unlike the other flags, so an unknown answer stays distinct from no.
VD_DECLARE_ROW(Breeds, Breed, VD_BREEDS_COLUMNS)

} // namespace vd
