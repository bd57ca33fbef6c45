#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/plants/crop_pick_service.h"
#include "data/services/plants/plot_mutator.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The plants, their crops and the plots they stand in.
class PlantsApi {
public:
    explicit PlantsApi(std::shared_ptr<GardenDatabase> db);

    // Every crop, for the crop sheet.
    QFuture<Result<std::vector<Crop>>> allCrops() const;

    // "Bed 3": the name a new plot of the place gets when none is typed.
    QFuture<Result<QString>> nextPlotName(QString propertyId, ZoneKind kind, GrowingMedium medium) const;
    // Sizes left out are cleared.
    QFuture<Result<void>> resizePlot(QString plotId, std::optional<double> widthFt,
                                     std::optional<double> lengthFt,
                                     std::optional<double> areaSqftOverride) const;
    QFuture<Result<void>> setPlotLocation(QString plotId, std::optional<double> latitude,
                                          std::optional<double> longitude) const;
    QFuture<Result<void>> setPlotOverrides(QString plotId, PlotOverrides overrides) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
