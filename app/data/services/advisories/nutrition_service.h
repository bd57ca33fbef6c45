#pragma once

#include "data/services/advisories/public/crop_nutrition.h"

#include <QMap>
#include <QString>
#include <optional>

namespace vd {

// Nutrition facts of the shipped crops, keyed by the crop's shipped name exactly. The file is read
// once per process (under a lock, so threads share one read); a failed read throws SeedFileError
// and keeps nothing, so the next call tries again.
class NutritionService {
public:
    static constexpr const char* kFile = "assets/nutrition.json";

    // The entry stored under exactly this name (no case folding or trimming), or none.
    static std::optional<CropNutrition> forCrop(const QString& cropName);
    // Every entry by crop name.
    static QMap<QString, CropNutrition> all();
};

} // namespace vd
