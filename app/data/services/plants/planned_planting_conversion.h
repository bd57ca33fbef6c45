#pragma once

#include "data/tables/plantings_table.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

class GardenDatabase;

// The first planned planting of the crop linked to the plot, which a new planting there turns
// into the real one; none for a garden staple.
std::optional<Planting> findConvertiblePlannedPlanting(GardenDatabase& db, const QString& cropId,
                                                       const QString& plotId);

// Turns a planned planting into the real one: the variety, sown direct on the date (day
// precision), the quantity, active, and its property (its plot's when it has none). Every other
// column and its plot links stay as planned. Raises on failure, writing nothing.
void convertPlannedPlantingToActive(GardenDatabase& db, const Planting& planned, std::int64_t quantity,
                                    const QDate& startedDate, const QString& varietyId);

} // namespace vd
