#include "data/services/advisories/public/advisories_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/services/advisories/biologicals_advisor.h"
#include "data/services/advisories/nutrition_service.h"

namespace vd {

QFuture<Result<BiologicalsForCrop>> AdvisoriesApi::biologicalsFor(QString cropName) const {
    return onWorker([cropName] { return BiologicalsAdvisor().forCrop(cropName); });
}

QFuture<Result<std::optional<CropNutrition>>> AdvisoriesApi::nutritionOf(QString cropName) const {
    return onWorker([cropName] { return NutritionService::forCrop(cropName); });
}

QFuture<Result<QMap<QString, CropNutrition>>> AdvisoriesApi::nutrition() const {
    return onWorker([] { return NutritionService::all(); });
}

} // namespace vd
