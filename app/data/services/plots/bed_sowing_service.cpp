#include "data/services/plots/bed_sowing_service.h"

#include "data/db/garden_database.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/services/plot_links/plot_row_service.h"

#include <algorithm>
#include <stdexcept>

namespace vd {

std::vector<PlantingListRow> BedSowingService::reserved(const QString& plotId,
                                                        const std::optional<QString>& onlyPlantingId) {
    // The occupancy reads never ask for frost dates.
    auto rows = PlotPlannerService(m_db).unsownPlantingsInZone(plotId);
    if (onlyPlantingId)
        std::erase_if(rows, [&](const PlantingListRow& r) { return r.plantingId != *onlyPlantingId; });
    return rows;
}

bool BedSowingService::hasGrowing(const QString& plotId) {
    return PlotPlannerService(m_db).zoneHasActiveOccupants(plotId);
}

void BedSowingService::sow(const QString& plotId, const BedSowing& sowing) {
    if (sowing.plantingIds.isEmpty())
        throw std::invalid_argument("nothing is ticked to sow");
    if (std::any_of(sowing.quantities.begin(), sowing.quantities.end(),
                    [](const auto& q) { return q.second < 1; }))
        throw std::invalid_argument("a count starts at 1");
    PlotPlannerService planner(m_db);
    m_db.transaction([&] {
        const auto waiting = planner.unsownPlantingsInZone(plotId);
        for (const QString& id : sowing.plantingIds)
            if (std::none_of(waiting.begin(), waiting.end(),
                             [&](const PlantingListRow& r) { return r.plantingId == id; }))
                throw std::invalid_argument("a ticked crop is no longer reserved for this plot");
        if (sowing.resetFirst)
            planner.archiveActiveOccupants(plotId);
        std::map<QString, QString> labels;
        for (const auto& [id, label] : sowing.rowLabels)
            labels[id] = label;
        planner.markZoneAsSowed(sowing.plantingIds, sowing.quantities, labels, sowing.date);
        PlotRowService rows(m_db);
        for (const auto& entry : sowing.rowLabels)
            rows.addRowIfMissing(plotId, entry.second);
    });
}

} // namespace vd
