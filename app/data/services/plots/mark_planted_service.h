#pragma once

#include "data/services/plots/public/mark_planted.h"
#include "data/tables/crops_table.h"
#include "data/tables/zones_table.h"

#include <QDateTime>
#include <QSet>
#include <optional>
#include <vector>

namespace vd {

// Placing a nursery planting into a plot or the ground.
class MarkPlantedService {
public:
    explicit MarkPlantedService(GardenDatabase& db)
        : m_db(db) {}

    // None for a planting that is not there (or whose variety or crop is gone). The plots are
    // those of the place (the active one when none is given) and those of no place.
    std::optional<MarkPlantedContext> context(const QString& plantingId,
                                              const std::optional<QString>& placeId = std::nullopt);
    // The tables the context reads.
    static const QSet<QString>& tables();
    static PlacedEnvironment environmentFor(bool stillNeedsPlacement, const std::optional<Zone>& plot,
                                            bool plantingSoilless, bool inSoil);
    // The link and the planting's update in one transaction, from what the database holds now.
    // Refuses (std::invalid_argument, nothing written) a count below 1, neither a plot nor the
    // not-tied choice, and an unknown planting or plot.
    void save(const QString& plantingId, const MarkPlanted& placed);

private:
    GardenDatabase& m_db;
};

} // namespace vd
