#include "data/services/planning/planning_hub_service.h"

#include "data/db/garden_database.h"
#include "data/enums.h"

namespace vd {

std::shared_ptr<QueryStream<int>> PlanningHubService::watchPlannedCount() {
    return m_db.watch<int>({QStringLiteral("plantings")}, [](GardenDatabase& db) {
        const auto row =
            db.selectFirst(QStringLiteral("SELECT COUNT(*) AS n FROM plantings WHERE status = ?"),
                           {enumName(PlantingStatus::planned)});
        return row ? int(row->integer(QStringLiteral("n"))) : 0;
    });
}

} // namespace vd
