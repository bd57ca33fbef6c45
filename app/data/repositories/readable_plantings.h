#pragma once

#include "data/tables/plantings_table.h"

#include <QString>
#include <vector>

namespace vd {

class GardenDatabase;

// The plantings a filter finds, in row order, leaving out a row that cannot be read (an unknown
// stored value, say). Each one left out is logged under `reader` by its id and the column at
// fault, never its text, so one damaged row no longer stops an evaluator for every planting.
std::vector<Planting> readablePlantings(GardenDatabase& db, const QString& where, const SqlValues& binds,
                                        const QString& reader);

} // namespace vd
