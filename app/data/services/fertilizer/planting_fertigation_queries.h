#pragma once

#include "data/services/fertilizer/public/planting_fertigation.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Reads which enabled fertigation set-up feeds a planting through its irrigation unit.
class PlantingFertigationQueries {
public:
    explicit PlantingFertigationQueries(GardenDatabase& db)
        : m_db(db) {}

    // The oldest enabled set-up on the planting's unit with its plan from the newest refill,
    // over the planting's own property (its plot's when the planting names none). None for a
    // missing planting, property, unit, set-up or irrigation config.
    std::optional<PlantingFertigation> forPlanting(const QString& plantingId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
