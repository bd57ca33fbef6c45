/*
 * Answers lookups on a reservation board already in memory, with no database access.
 */
#include "data/services/planning/public/plot_reservation_board.h"

namespace vd {

std::vector<PlotOccupantRow> PlotReservationBoard::occupantsOf(const QString& zoneId) const {
    const auto it = occupants.find(zoneId);
    return it == occupants.end() ? std::vector<PlotOccupantRow>() : it->second;
}

std::vector<Zone> PlotReservationBoard::visiblePlots() const {
    std::vector<Zone> out;
    for (const auto& plot : plots) {
        const auto rows = occupantsOf(plot.id);
        // `allActivePerennial` starts true and so holds for an empty plot too; `anyActive` is what
        // keeps such a plot in the list. Rows of other statuses change none of the flags.
        bool anyActive = false, allActivePerennial = true, anyPlanned = false;
        for (const auto& o : rows) {
            if (o.status == PlantingStatus::active) {
                anyActive = true;
                allActivePerennial = allActivePerennial && o.isPerennial;
            } else if (o.status == PlantingStatus::planned) {
                anyPlanned = true;
            }
        }
        if (anyActive && allActivePerennial && !anyPlanned)
            continue;
        out.push_back(plot);
    }
    return out;
}

} // namespace vd
