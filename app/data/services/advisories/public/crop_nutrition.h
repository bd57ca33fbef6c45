#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

// One crop's nutrients per 100 g of raw produce, from the food record it was matched to.
struct CropNutrition {
    qint64 fdcId = 0; // FoodData Central record id
    QString matchedDescription;
    std::vector<std::pair<QString, double>>
        nutrients; // key (energy_kcal, iron_mg, …) → amount, in file order

    std::optional<double> value(const QString& key) const {
        for (const auto& [k, v] : nutrients)
            if (k == key)
                return v;
        return std::nullopt;
    }
};

} // namespace vd
