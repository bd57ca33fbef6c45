#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_row.h"

namespace vd {

// One laboratory soil report of a property. `zone_id` is the older single-plot link (the plot tags
// of `soil_test_zones` are the current one). Lime and N-P-K rates are always lb per 1000 sq ft;
// the indexes and the display-only values are stored as the lab prints them.
#define VD_SOIL_TESTS_COLUMNS(C)                                                                             \
    C(id, "id", vd::Text, vd::NotNull, "", "", 12)                                                           \
    C(propertyId, "property_id", vd::Text, vd::NotNull, "", "REFERENCES properties (id) ON DELETE CASCADE",  \
      12)                                                                                                    \
    C(zoneId, "zone_id", vd::Text, vd::Nullable, "", "REFERENCES zones (id) ON DELETE SET NULL", 12)         \
    C(sampleLabel, "sample_label", vd::Text, vd::NotNull, "", "", 12)                                        \
    C(labName, "lab_name", vd::Text, vd::Nullable, "", "", 12)                                               \
    C(reportNumber, "report_number", vd::Text, vd::Nullable, "", "", 12)                                     \
    C(sampledAt, "sampled_at", vd::DateTime, vd::Nullable, "", "", 12)                                       \
    C(receivedAt, "received_at", vd::DateTime, vd::Nullable, "", "", 12)                                     \
    C(completedAt, "completed_at", vd::DateTime, vd::Nullable, "", "", 12)                                   \
    C(soilClass, "soil_class", vd::EnumOf<vd::SoilClass>, vd::Nullable, "", "", 12)                          \
    C(soilTexture, "soil_texture", vd::EnumOf<vd::SoilType>, vd::Nullable, "", "", 47)                       \
    C(ph, "ph", vd::Real, vd::Nullable, "", "", 12)                                                          \
    C(phosphorusStatus, "phosphorus_status", vd::EnumOf<vd::NutrientStatus>, vd::Nullable, "", "", 12)       \
    C(potassiumStatus, "potassium_status", vd::EnumOf<vd::NutrientStatus>, vd::Nullable, "", "", 12)         \
    C(phosphorusValue, "phosphorus_value", vd::Real, vd::Nullable, "", "", 12)                               \
    C(potassiumValue, "potassium_value", vd::Real, vd::Nullable, "", "", 12)                                 \
    C(phosphorusUnit, "phosphorus_unit", vd::EnumOf<vd::SoilNutrientUnit>, vd::Nullable, "", "", 12)         \
    C(potassiumUnit, "potassium_unit", vd::EnumOf<vd::SoilNutrientUnit>, vd::Nullable, "", "", 12)           \
    C(phosphorusIndex, "phosphorus_index", vd::Real, vd::Nullable, "", "", 12)                               \
    C(potassiumIndex, "potassium_index", vd::Real, vd::Nullable, "", "", 12)                                 \
    C(calciumIndex, "calcium_index", vd::Real, vd::Nullable, "", "", 12)                                     \
    C(magnesiumIndex, "magnesium_index", vd::Real, vd::Nullable, "", "", 12)                                 \
    C(sulfurIndex, "sulfur_index", vd::Real, vd::Nullable, "", "", 12)                                       \
    C(manganeseIndex, "manganese_index", vd::Real, vd::Nullable, "", "", 12)                                 \
    C(zincIndex, "zinc_index", vd::Real, vd::Nullable, "", "", 12)                                           \
    C(copperIndex, "copper_index", vd::Real, vd::Nullable, "", "", 12)                                       \
    C(boronIndex, "boron_index", vd::Real, vd::Nullable, "", "", 12)                                         \
    C(sodiumIndex, "sodium_index", vd::Real, vd::Nullable, "", "", 12)                                       \
    C(cec, "cec", vd::Real, vd::Nullable, "", "", 12)                                                        \
    C(humicMatterPct, "humic_matter_pct", vd::Real, vd::Nullable, "", "", 12)                                \
    C(weightPerVolume, "weight_per_volume", vd::Real, vd::Nullable, "", "", 12)                              \
    C(solubleSaltsIndex, "soluble_salts_index", vd::Real, vd::Nullable, "", "", 12)                          \
    C(limeRecLbPer1000Sqft, "lime_rec_lb_per1000_sqft", vd::Real, vd::Nullable, "", "", 12)                  \
    C(npkGradeRec, "npk_grade_rec", vd::Text, vd::Nullable, "", "", 12)                                      \
    C(npkRateLbPer1000Sqft, "npk_rate_lb_per1000_sqft", vd::Real, vd::Nullable, "", "", 12)                  \
    C(npkGroupLetter, "npk_group_letter", vd::Text, vd::Nullable, "", "", 12)                                \
    C(cropContext, "crop_context", vd::Text, vd::Nullable, "", "", 12)                                       \
    C(rawNotes, "raw_notes", vd::Text, vd::Nullable, "", "", 12)                                             \
    C(notes, "notes", vd::Text, vd::Nullable, "", "", 12)                                                    \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 12)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 12)

VD_DECLARE_ROW(SoilTests, SoilTest, VD_SOIL_TESTS_COLUMNS)

// `changes` over `values`: every field present in `changes` replaces the one in `values`; the rest,
// `rowid` included, is kept.
SoilTestsCompanion copyWith(const SoilTestsCompanion& values, const SoilTestsCompanion& changes);

} // namespace vd
