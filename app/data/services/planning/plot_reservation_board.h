#pragma once

#include "data/db/query_stream.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/tables/zones_table.h"

#include <QSet>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// The plots of the active place with what is reserved and growing in each.
struct PlotReservationBoard {
    // By kind, then name.
    std::vector<Zone> plots{};
    PlotPlannerService::OccupantsByZone occupants{};

    std::vector<PlotOccupantRow> occupantsOf(const QString& zoneId) const;
    // The plots to plan for: every plot except one where only perennials grow and nothing is
    // reserved; in plot order.
    std::vector<Zone> visiblePlots() const;
};

// Reads the board and reserves crops on it.
class PlotReservationBoardService {
public:
    explicit PlotReservationBoardService(GardenDatabase& db)
        : m_db(db) {}

    PlotReservationBoard load();
    // The board again whenever a plot, planting, link or the catalogue changes.
    static std::shared_ptr<QueryStream<PlotReservationBoard>> watch(GardenDatabase& db);
    static const QSet<QString>& tables();

    // Reserves the crop's placeholder variety in the plot: the crop's default variety, else the
    // one named "Unspecified", else a new default "Unspecified" made in the same transaction.
    // Returns the variety reserved; throws when the crop is gone.
    QString reserveCrop(const QString& cropId, const QString& zoneId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
