#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// One active planting in one plot, with the day it is expected to free the plot.
struct PlotOccupant {
    QString cropName{};
    // None when nothing allows an estimate.
    std::optional<QDateTime> estimatedFreeDate{};
    // The date is the first-fall-frost fallback, not a catalogue estimate.
    bool frostEstimate = false;
    // Sustained heat is under way and the crop bolts in heat.
    bool heatStressed = false;
    bool operator==(const PlotOccupant&) const = default;
};

// A bed, row or field plot with its active plantings.
struct PlotTimelineEntry {
    QString zoneId{};
    std::vector<PlotOccupant> occupants{};

    // The latest estimate among the occupants; none when no occupant has one.
    std::optional<QDateTime> freeDate() const {
        std::optional<QDateTime> latest{};
        for (const auto& o : occupants)
            if (o.estimatedFreeDate && (!latest || *o.estimatedFreeDate > *latest))
                latest = o.estimatedFreeDate;
        return latest;
    }
    bool isEmpty() const { return occupants.empty(); }
    // A frost-fallback date says nothing about heat, so such occupants never count.
    bool hasHeatStressedOccupant() const {
        for (const auto& o : occupants)
            if (o.heatStressed && !o.frostEstimate)
                return true;
        return false;
    }
    bool operator==(const PlotTimelineEntry&) const = default;
};

// The days in which a planned crop should go into a plot.
struct PlannedCropWindow {
    QString cropName{};
    QDate start{};
    QDate end{};
    bool operator==(const PlannedCropWindow&) const = default;
};

} // namespace vd
