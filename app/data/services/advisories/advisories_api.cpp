#include "data/services/advisories/public/advisories_api.h"

#include "data/api/on_data.h"
#include "data/services/advisories/biologicals_advisor.h"
#include "data/services/advisories/nutrition_service.h"

#include <QtConcurrent/QtConcurrent>
#include <QtConcurrent/QtConcurrentRun>

namespace vd {

QFuture<Result<BiologicalsForCrop>> AdvisoriesApi::biologicalsFor(QString cropName) const {
    return QtConcurrent::run(
        [cropName] { return caughtFailure([&] { return BiologicalsAdvisor().forCrop(cropName); }); });
}

QFuture<Result<std::optional<CropNutrition>>> AdvisoriesApi::nutritionOf(QString cropName) const {
    return QtConcurrent::run(
        [cropName] { return caughtFailure([&] { return NutritionService::forCrop(cropName); }); });
}

QFuture<Result<QMap<QString, CropNutrition>>> AdvisoriesApi::nutrition() const {
    return QtConcurrent::run([] { return caughtFailure([] { return NutritionService::all(); }); });
}

} // namespace vd
