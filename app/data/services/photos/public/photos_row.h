/*
 * Defines the column list of the photos table as a macro and hands it to the row-declaring macro.
 * The list takes another macro, C, and applies it once per column, so the C++ field name, SQL
 * column name, value type and nullability stand together in one entry. A picture's owner is a
 * pair, target_type and target_id, both required. Capture time, position, size and notes are
 * nullable, so code reading a row must handle their absence.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per stored picture; the files live under the documents folder.
#define VD_PHOTOS_COLUMNS(C)                                                                                 \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(targetType, "target_type", vd::EnumOf<EntityType>, vd::NotNull, "", "", 1)                             \
    C(targetId, "target_id", vd::Text, vd::NotNull, "", "", 1)                                               \
    C(filePath, "file_path", vd::Text, vd::NotNull, "", "", 1)                                               \
    C(thumbnailPath, "thumbnail_path", vd::Text, vd::NotNull, "", "", 1)                                     \
    C(capturedAt, "captured_at", vd::DateTime, vd::Nullable, "", "", 1)                                      \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 1)                                             \
    C(width, "width", vd::Int, vd::Nullable, "", "", 1)                                                      \
    C(height, "height", vd::Int, vd::Nullable, "", "", 1)                                                    \
    C(bytes, "bytes", vd::Int, vd::Nullable, "", "", 1)                                                      \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)

// The list is passed by name, without arguments, so the receiving macro chooses what C expands to.
VD_DECLARE_ROW(Photos, Photo, VD_PHOTOS_COLUMNS)

} // namespace vd
