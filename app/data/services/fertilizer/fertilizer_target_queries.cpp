#include "data/services/fertilizer/fertilizer_target_queries.h"

#include "data/db/garden_database.h"
#include "data/plot_area.h"
#include "data/tables/crops_table.h"
#include "data/tables/plantings_table.h"
#include "data/tables/varieties_table.h"
#include "data/tables/zones_table.h"

namespace vd {

FertTarget FertilizerTargetQueries::plantingTarget(const QString& plantingId) {
    std::optional<QString> cropName;
    if (const auto planting = m_db.plantings().findById(plantingId))
        if (const auto variety = m_db.varieties().findById(planting->varietyId))
            if (const auto crop = m_db.crops().findById(variety->cropId))
                cropName = crop->name;
    return {EntityType::planting, plantingId, std::nullopt, cropName};
}

std::optional<FertTarget> FertilizerTargetQueries::plotTarget(const QString& plotId) {
    const auto plot = m_db.zones().findById(plotId);
    if (!plot)
        return std::nullopt;
    return FertTarget{EntityType::zone, plotId, PlotArea::of(*plot), plot->name};
}

std::optional<FertigationSetup> FertilizerTargetQueries::fertigationSetup(const QString& setupId) {
    return m_db.fertigationSetups().findById(setupId);
}

} // namespace vd
