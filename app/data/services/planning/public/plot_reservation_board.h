#pragma once

#include "data/rows/zones_row.h"
#include "data/services/planning/public/plot_occupant_row.h"

#include <QString>
#include <vector>

namespace vd {

// The plots of the active place with what is reserved and growing in each.
struct PlotReservationBoard {
    // By kind, then name.
    std::vector<Zone> plots{};
    PlotOccupantsByZone occupants{};

    std::vector<PlotOccupantRow> occupantsOf(const QString& zoneId) const;
    // The plots to plan for: every plot except one where only perennials grow and nothing is
    // reserved; in plot order.
    std::vector<Zone> visiblePlots() const;
};

} // namespace vd
