#pragma once

#include "data/api/result.h"
#include "data/services/advisories/biologicals_for_crop.h"
#include "data/services/advisories/crop_nutrition.h"

#include <QFuture>
#include <optional>

namespace vd {

// The bundled advice catalogues of a crop. They are read from the program's own files, on a
// worker of their own rather than the data thread.
class AdvisoriesApi {
public:
    QFuture<Result<BiologicalsForCrop>> biologicalsFor(QString cropName) const;
    // The crop's nutrient profile; none when the catalogue has no match.
    QFuture<Result<std::optional<CropNutrition>>> nutritionOf(QString cropName) const;
};

} // namespace vd
