/*
 * Lists the columns of the user's pulled observations once, as a macro that takes another macro C
 * and applies it to every column. Each entry carries the member name, the column name, the type,
 * the nullability, the default and a constraint. The row declaration below is built from that
 * list, so a column is added or changed here and nowhere else in the header.
 */
#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One of the user's own observations pulled from the observation service for a property.
#define VD_INAT_OBSERVATIONS_COLUMNS(C)                                                                      \
    C(id, "id", vd::Text, vd::NotNull, "", "", 13)                                                           \
    C(propertyId, "property_id", vd::Text, vd::Nullable, "", "REFERENCES properties (id) ON DELETE CASCADE", \
      131)                                                                                                   \
    C(inatId, "inat_id", vd::Int, vd::NotNull, "", "UNIQUE", 13)                                             \
    C(taxonId, "taxon_id", vd::Int, vd::NotNull, "", "", 13)                                                 \
    C(scientificName, "scientific_name", vd::Text, vd::NotNull, "", "", 13)                                  \
    C(commonName, "common_name", vd::Text, vd::Nullable, "", "", 13)                                         \
    C(iconicTaxon, "iconic_taxon", vd::Text, vd::Nullable, "", "", 13)                                       \
    C(establishment, "establishment", vd::Text, vd::Nullable, "", "", 13)                                    \
    C(observedOn, "observed_on", vd::DateTime, vd::NotNull, "", "", 13)                                      \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 13)                                              \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 13)                                            \
    C(obscured, "obscured", vd::Bool, vd::NotNull, "0", "", 13)                                              \
    C(captive, "captive", vd::Bool, vd::NotNull, "0", "", 18)                                                \
    C(plantingId, "planting_id", vd::Text, vd::Nullable, "", "", 18)                                         \
    C(photoUrl, "photo_url", vd::Text, vd::Nullable, "", "", 13)                                             \
    C(fetchedAt, "fetched_at", vd::DateTime, vd::NotNull, VD_NOW, "", 13)

// UNIQUE on inat_id lets an observation be stored once in the whole table, not once per property.
// Rows with a property go when it is deleted, as far as SQLite enforces foreign keys; rows with a
// null property_id belong to no place. planting_id carries no such reference, so the table itself
// does not react when a planting goes.
VD_DECLARE_ROW(InatObservations, InatObservation, VD_INAT_OBSERVATIONS_COLUMNS)

} // namespace vd
