#pragma once

#include "data/api/result.h"
#include "data/services/advisories/public/biologicals_for_crop.h"
#include "data/services/advisories/public/crop_nutrition.h"

#include <QFuture>
#include <QMap>
#include <QString>
#include <memory>
#include <optional>

namespace vd {

class GardenDatabase;
// The bundled advice catalogues of a crop. They are read from the program's own files, on a
// worker of their own rather than the data thread.
class AdvisoriesApi {
public:
    QFuture<Result<BiologicalsForCrop>> biologicalsFor(QString cropName) const;
    // The crop's nutrient profile; none when the catalogue has no match.
    QFuture<Result<std::optional<CropNutrition>>> nutritionOf(QString cropName) const;

    // Every crop's nutrition facts by crop name, read on a worker of its own (the bundled file).
    QFuture<Result<QMap<QString, CropNutrition>>> nutrition() const;
};

} // namespace vd
