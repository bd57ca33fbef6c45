/*
 * Declares the table of compost bins once, as a column list that the row macro expands into the
 * `CompostBin` type used by the compost screens and rules. An entry gives the field, its SQL name,
 * its type, whether it may be null, its default and its foreign key. A bin hangs on a user profile
 * and, once it has one, on a property; deleting either is declared to take the bin along.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per pile, tumbler or worm bin of the household. New bins come without a place; the
// database core gives them the oldest active one.
#define VD_COMPOST_BINS_COLUMNS(C)                                                                           \
    C(id, "id", vd::Text, vd::NotNull, "", "", 21)                                                           \
    C(userProfileId, "user_profile_id", vd::Text, vd::NotNull, "",                                           \
      "REFERENCES user_profile (id) ON DELETE CASCADE", 21)                                                  \
    C(name, "name", vd::Text, vd::NotNull, "", "", 21)                                                       \
    C(method, "method", vd::EnumOf<vd::CompostMethod>, vd::NotNull, "", "", 21)                              \
    C(status, "status", vd::EnumOf<vd::CompostStatus>, vd::NotNull, "'active'", "", 21)                      \
    C(startedAt, "started_at", vd::DateTime, vd::NotNull, "", "", 21)                                        \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 21)                                                    \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      134)                                                                                                   \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 21)                                              \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 21)                                            \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 21)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 21)

// `name`, `method` and `started_at` have neither a default nor null, so an insert must supply
// them. `status` falls back to 'active', written with inner quotes because the default is SQL
// text.
VD_DECLARE_ROW(CompostBins, CompostBin, VD_COMPOST_BINS_COLUMNS)

} // namespace vd
