/*
 * Describes the livestock breed table through a single column list that the row macro expands,
 * keeping C++ members and SQL columns paired. Kind, name, id, the heritage flag and the timestamps
 * are required; the other columns may be null, details_json included, so readers check it before
 * parsing.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// The livestock breed catalogue; ids are built from kind and name (LivestockBreedIdAllocator).
// The source urls inside details_json are catalogue data: open them only through ExternalUrl.
#define VD_LIVESTOCK_BREEDS_COLUMNS(C)                                                                       \
    C(id, "id", vd::Text, vd::NotNull, "", "", 87)                                                           \
    C(kind, "kind", vd::Text, vd::NotNull, "", "", 87)                                                       \
    C(name, "name", vd::Text, vd::NotNull, "", "", 87)                                                       \
    C(alsoKnownAs, "also_known_as", vd::Text, vd::Nullable, "", "", 87)                                      \
    C(purpose, "purpose", vd::Text, vd::Nullable, "", "", 87)                                                \
    C(origin, "origin", vd::Text, vd::Nullable, "", "", 87)                                                  \
    C(sizeClass, "size_class", vd::Text, vd::Nullable, "", "", 87)                                           \
    C(temperament, "temperament", vd::Text, vd::Nullable, "", "", 87)                                        \
    C(heritage, "heritage", vd::Bool, vd::NotNull, "0", "", 87)                                              \
    C(conservationStatus, "conservation_status", vd::Text, vd::Nullable, "", "", 87)                         \
    C(blurb, "blurb", vd::Text, vd::Nullable, "", "", 87)                                                    \
    C(detailsJson, "details_json", vd::Text, vd::Nullable, "", "", 87)                                       \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 87)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 87)

// Breeds names the table side and the singular the row, as in the poultry catalogue. heritage
// defaults to 0, so a breed stored without it reads as not heritage rather than unknown, while a
// missing conservation_status stays null.
VD_DECLARE_ROW(LivestockBreeds, LivestockBreed, VD_LIVESTOCK_BREEDS_COLUMNS)

} // namespace vd
