#pragma once

#include "data/rows/crops_row.h"
#include "data/rows/zones_row.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vd {

// What the mark-planted sheet shows for a nursery planting.
struct MarkPlantedContext {
    // "Tomato", or "Tomato — Roma".
    QString label;
    Crop crop;
    std::optional<std::int64_t> sownQuantity;
    std::int64_t plantedQuantity = 0;
    // The active place's plots and those of no place, by name.
    std::vector<Zone> plots;
    bool soilless = false;
};

// How a placement changes the planting's growing environment.
enum class PlacedEnvironment { toSoil, toSoillessPlot, unchanged };

// Where and how many went in: a plot, or the ground without a plot (`notTied`).
struct MarkPlanted {
    std::optional<QString> plotId;
    bool notTied = false;
    QDateTime date;
    std::int64_t count = 0;
    // For a soilless planting not tied to a plot: it went into the ground outdoors.
    bool inSoil = true;
};

} // namespace vd
