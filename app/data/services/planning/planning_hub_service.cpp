/*
 * Counts the distinct crops among the planned plantings of the active place, as a live query that
 * holds no reference to the service that started it.
 */
#include "data/services/planning/planning_hub_service.h"

#include "data/db/garden_database.h"
#include "data/enums.h"
#include "data/services/planning/planning_place.h"

namespace vd {

std::shared_ptr<QueryStream<int>> PlanningHubService::watchPlannedCount() {
    // kv_cache holds the active place.
    return m_db.watch<int>(
        {QStringLiteral("plantings"), QStringLiteral("varieties"), QStringLiteral("kv_cache")},
        [](GardenDatabase& db) {
            QString where = QStringLiteral("p.status = ?");
            SqlValues binds{enumName(PlantingStatus::planned)};
            // The place is looked up on each run and not captured, so a switch of the active place
            // moves the count too. The call must come after the status value is bound, since
            // values match the question marks by position.
            PlanningPlace::addOwnedOrLegacy(where, binds, QStringLiteral("p.property_id"),
                                            PlanningPlace::resolve(db, std::nullopt));
            const auto row =
                db.selectFirst(QStringLiteral("SELECT COUNT(DISTINCT v.crop_id) AS n FROM plantings AS p "
                                              "INNER JOIN varieties AS v ON v.id = p.variety_id WHERE ") +
                                   where,
                               binds);
            return row ? int(row->integer(QStringLiteral("n"))) : 0;
        });
}

} // namespace vd
