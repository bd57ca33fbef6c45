/*
 * Looks up one plot's entry or reserved crop names on a loaded board.
 */
#include "data/services/planning/public/plot_timeline_board.h"

namespace vd {

const PlotTimelineEntry* PlotTimelineBoard::entryFor(const QString& zoneId) const {
    // The pointer aims into `entries` and is valid while that vector stays unchanged.
    for (const auto& e : entries)
        if (e.zoneId == zoneId)
            return &e;
    return nullptr;
}

QStringList PlotTimelineBoard::reservedIn(const QString& zoneId) const {
    const auto it = reservedCrops.find(zoneId);
    return it == reservedCrops.end() ? QStringList() : it->second;
}

} // namespace vd
