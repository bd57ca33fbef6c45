#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One row per honey pull, from one hive or (hive_id NULL) from the yard as a whole.
#define VD_HONEY_HARVESTS_COLUMNS(C)                                                                         \
    C(id, "id", vd::Text, vd::NotNull, "", "", 1)                                                            \
    C(hiveId, "hive_id", vd::Text, vd::Nullable, "", "REFERENCES hives (id) ON DELETE CASCADE", 1)           \
    C(harvestedAt, "harvested_at", vd::DateTime, vd::NotNull, "", "", 1)                                     \
    C(weight, "weight", vd::Real, vd::NotNull, "", "", 1)                                                    \
    C(unit, "unit", vd::EnumOf<HoneyUnit>, vd::NotNull, "'lb'", "", 6)                                       \
    C(framesPulled, "frames_pulled", vd::Int, vd::Nullable, "", "", 1)                                       \
    C(frameSize, "frame_size", vd::EnumOf<FrameSize>, vd::Nullable, "", "", 36)                              \
    C(clearedAllSurplus, "cleared_all_surplus", vd::Bool, vd::Nullable, "", "", 115)                         \
    C(framesLeftBehind, "frames_left_behind", vd::Int, vd::Nullable, "", "", 115)                            \
    C(brix, "brix", vd::Real, vd::Nullable, "", "", 1)                                                       \
    C(moisturePct, "moisture_pct", vd::Real, vd::Nullable, "", "", 1)                                        \
    C(color, "color", vd::EnumOf<HoneyColor>, vd::Nullable, "", "", 1)                                       \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 1)                                                     \
    C(floralClass, "floral_class", vd::EnumOf<FloralClass>, vd::Nullable, "", "", 114)                       \
    C(monofloralSource, "monofloral_source", vd::Text, vd::Nullable, "", "", 114)                            \
    C(floralAttestation, "floral_attestation", vd::EnumOf<FloralAttestation>, vd::Nullable, "", "", 114)     \
    C(labName, "lab_name", vd::Text, vd::Nullable, "", "", 114)                                              \
    C(labTestedAt, "lab_tested_at", vd::DateTime, vd::Nullable, "", "", 114)                                 \
    C(labDominantPollen, "lab_dominant_pollen", vd::Text, vd::Nullable, "", "", 114)                         \
    C(labDominantPollenPct, "lab_dominant_pollen_pct", vd::Real, vd::Nullable, "", "", 114)                  \
    C(labReportRef, "lab_report_ref", vd::Text, vd::Nullable, "", "", 114)                                   \
    C(labNotes, "lab_notes", vd::Text, vd::Nullable, "", "", 114)                                            \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 1)                                     \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 31)

VD_DECLARE_ROW(HoneyHarvests, HoneyHarvest, VD_HONEY_HARVESTS_COLUMNS)

} // namespace vd
