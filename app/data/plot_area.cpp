#include "data/plot_area.h"

#include "data/tables/zones_table.h"

namespace vd {

std::optional<double> PlotArea::squareFeet(std::optional<double> widthFt, std::optional<double> lengthFt,
                                           std::optional<double> areaSqftOverride) {
    if (areaSqftOverride && *areaSqftOverride > 0)
        return *areaSqftOverride;
    if (widthFt && lengthFt && *widthFt > 0 && *lengthFt > 0)
        return *widthFt * *lengthFt;
    return std::nullopt;
}

std::optional<double> PlotArea::of(const Zone& plot) {
    return squareFeet(plot.widthFt, plot.lengthFt, plot.areaSqftOverride);
}

} // namespace vd
