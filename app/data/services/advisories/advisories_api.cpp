#include "data/services/advisories/advisories_api.h"

#include "data/api/on_data.h"
#include "data/services/advisories/nutrition_service.h"

#include <QtConcurrent/QtConcurrent>

namespace vd {

AdvisoriesApi::AdvisoriesApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<QMap<QString, CropNutrition>>> AdvisoriesApi::nutrition() const {
    return QtConcurrent::run([] { return caughtFailure([] { return NutritionService::all(); }); });
}

} // namespace vd
