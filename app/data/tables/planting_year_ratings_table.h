#pragma once

#include "data/enums/column_converters.h"
#include "data/table/table_base.h"

namespace vd {

// How one planting did in one calendar year; at most one per planting and year.
#define VD_PLANTING_YEAR_RATINGS_COLUMNS(C)                                                                  \
    C(id, "id", vd::Text, vd::NotNull, "", "", 95)                                                           \
    C(plantingId, "planting_id", vd::Text, vd::NotNull, "", "REFERENCES plantings (id) ON DELETE CASCADE",   \
      95)                                                                                                    \
    C(year, "year", vd::Int, vd::NotNull, "", "", 95)                                                        \
    C(rating, "rating", vd::EnumOf<vd::PerformanceRating>, vd::NotNull, "", "", 95)                          \
    C(createdAt, "created_at", vd::DateTime, vd::NotNull, VD_NOW, "", 95)                                    \
    C(updatedAt, "updated_at", vd::DateTime, vd::NotNull, VD_NOW, "", 95)

VD_DECLARE_ROW(PlantingYearRatings, PlantingYearRating, VD_PLANTING_YEAR_RATINGS_COLUMNS)
VD_DECLARE_TABLE(PlantingYearRatings, PlantingYearRating, VD_PLANTING_YEAR_RATINGS_COLUMNS)

} // namespace vd
