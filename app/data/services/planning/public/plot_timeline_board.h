#pragma once

#include "data/rows/zones_row.h"
#include "data/services/planning/public/plot_timeline_entry.h"

#include <QDate>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// Everything the plot timeline shows, read at once.
struct PlotTimelineBoard {
    // The place's bed, row, field and plain plots by kind, then name.
    std::vector<Zone> plots{};
    std::vector<PlotTimelineEntry> entries{};
    std::vector<PlannedCropWindow> plannedWindows{};
    // Planned or unplaced crops without a window to date them, in query order.
    QStringList unscheduledCrops{};
    // The close of this year's growing season at the profile's coordinates.
    std::optional<QDate> frostLine{};
    // Plot id to the crop names reserved there (planned plantings linked to it), in query order.
    std::map<QString, QStringList> reservedCrops{};

    const PlotTimelineEntry* entryFor(const QString& zoneId) const;
    QStringList reservedIn(const QString& zoneId) const;
};

} // namespace vd
