/*
 * Lists the columns of the bee yard table once, as a macro that the row declaration expands. A
 * yard may have a property, coordinates and notes, but needs only its id, name and timestamps.
 * Deleting a property keeps its yards and clears their link, which is why that column has to stay
 * nullable.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per bee yard: a named place where hives stand.
#define VD_APIARIES_COLUMNS(C)                                                                               \
    C(id, "id", vd::Text, vd::NotNull, "", "", 115)                                                          \
    C(name, "name", vd::Text, vd::NotNull, "", "", 115)                                                      \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "",                                                 \
      "REFERENCES properties (id) ON DELETE SET NULL", 127)                                                  \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 115)                                             \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 115)                                           \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 115)                                                   \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 115)                                   \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 115)

// Takes the column list by name, so a new column belongs in the list above.
VD_DECLARE_ROW(Apiaries, Apiary, VD_APIARIES_COLUMNS)

} // namespace vd
