#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per inspection of a hive.
#define VD_HIVE_INSPECTIONS_COLUMNS(C)                                                                       \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(hiveId, "hive_id", vd::Text, vd::NotNull, "", "REFERENCES hives (id) ON DELETE CASCADE", 1)            \
    C(inspectedAt, "inspected_at", vd::DateTime, vd::NotNull, "", "", 1)                                     \
    C(latitude, "latitude", vd::Real, vd::Nullable, "", "", 1)                                               \
    C(longitude, "longitude", vd::Real, vd::Nullable, "", "", 1)                                             \
    C(weatherSnapshotJson, "weather_snapshot_json", vd::Text, vd::Nullable, "", "", 1)                       \
    C(queenSeen, "queen_seen", vd::EnumOf<TriBool>, vd::Nullable, "", "", 1)                                 \
    C(queenCellsSeen, "queen_cells_seen", vd::EnumOf<TriBool>, vd::Nullable, "", "", 74)                     \
    C(queenCellsCount, "queen_cells_count", vd::Int, vd::Nullable, "", "", 74)                               \
    C(eggsSeen, "eggs_seen", vd::EnumOf<TriBool>, vd::Nullable, "", "", 1)                                   \
    C(larvaeSeen, "larvae_seen", vd::EnumOf<TriBool>, vd::Nullable, "", "", 1)                               \
    C(cappedBroodSeen, "capped_brood_seen", vd::EnumOf<TriBool>, vd::Nullable, "", "", 1)                    \
    C(broodPatternRating, "brood_pattern_rating", vd::Int, vd::Nullable, "", "", 1)                          \
    C(framesOfBees, "frames_of_bees", vd::Int, vd::Nullable, "", "", 1)                                      \
    C(framesOfBrood, "frames_of_brood", vd::Int, vd::Nullable, "", "", 1)                                    \
    C(framesOfHoney, "frames_of_honey", vd::Int, vd::Nullable, "", "", 1)                                    \
    C(framesOfPollen, "frames_of_pollen", vd::Int, vd::Nullable, "", "", 1)                                  \
    C(framesOfBeesExact, "frames_of_bees_exact", vd::Real, vd::Nullable, "", "", 117)                        \
    C(framesOfBroodExact, "frames_of_brood_exact", vd::Real, vd::Nullable, "", "", 117)                      \
    C(framesOfHoneyExact, "frames_of_honey_exact", vd::Real, vd::Nullable, "", "", 117)                      \
    C(framesOfPollenExact, "frames_of_pollen_exact", vd::Real, vd::Nullable, "", "", 117)                    \
    C(perBoxJson, "per_box_json", vd::Text, vd::Nullable, "", "", 118)                                       \
    C(supersCount, "supers_count", vd::Int, vd::Nullable, "", "", 1)                                         \
    C(supersAdded, "supers_added", vd::Int, vd::Nullable, "", "", 1)                                         \
    C(pestsObservedJson, "pests_observed_json", vd::Text, vd::Nullable, "", "", 1)                           \
    C(varroaCount, "varroa_count", vd::Int, vd::Nullable, "", "", 1)                                         \
    C(varroaSampleMethod, "varroa_sample_method", vd::EnumOf<VarroaSampleMethod>, vd::Nullable, "", "", 115) \
    C(varroaSampleBees, "varroa_sample_bees", vd::Int, vd::Nullable, "", "", 115)                            \
    C(temperament, "temperament", vd::Int, vd::Nullable, "", "", 1)                                          \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(HiveInspections, HiveInspection, VD_HIVE_INSPECTIONS_COLUMNS)

} // namespace vd
