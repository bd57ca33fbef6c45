#include "data/tables/planting_year_ratings_table.h"

namespace vd {

VD_DEFINE_TABLE(PlantingYearRatings, PlantingYearRating, VD_PLANTING_YEAR_RATINGS_COLUMNS,
                "planting_year_ratings", VD_KEY("id"), VD_UNIQUE(VD_KEY("planting_id", "year")))

} // namespace vd
