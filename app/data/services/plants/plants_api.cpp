#include "data/services/plants/plants_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"

namespace vd {

PlantsApi::PlantsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<Crop>>> PlantsApi::allCrops() const {
    return onData([db = m_db] { return CropPickService(*db).allCrops(); });
}

QFuture<Result<QString>> PlantsApi::nextPlotName(QString propertyId, ZoneKind kind,
                                                 GrowingMedium medium) const {
    return onData([db = m_db, propertyId, kind, medium] {
        return PlotMutator(*db).nextDefaultName(propertyId, kind, medium);
    });
}

QFuture<Result<void>> PlantsApi::resizePlot(QString plotId, std::optional<double> widthFt,
                                            std::optional<double> lengthFt,
                                            std::optional<double> areaSqftOverride) const {
    return onData([db = m_db, plotId, widthFt, lengthFt, areaSqftOverride] {
        PlotMutator(*db).updateDimensions(plotId, widthFt, lengthFt, areaSqftOverride);
    });
}

QFuture<Result<void>> PlantsApi::setPlotLocation(QString plotId, std::optional<double> latitude,
                                                 std::optional<double> longitude) const {
    return onData([db = m_db, plotId, latitude, longitude] {
        PlotMutator(*db).setLocation(plotId, latitude, longitude);
    });
}

QFuture<Result<void>> PlantsApi::setPlotOverrides(QString plotId, PlotOverrides overrides) const {
    return onData([db = m_db, plotId, overrides] { PlotMutator(*db).updateOverrides(plotId, overrides); });
}

} // namespace vd
