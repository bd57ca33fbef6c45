#pragma once

#include "data/services/advisories/public/crop_nutrition.h"

#include <QFrame>
#include <optional>

namespace vd {

class AdvisoriesApi;

// A crop's nutrition facts per 100 g raw, from the shipped data, collapsed at first; nothing at
// all for a crop the data does not hold.
class NutritionCard : public QFrame {
    Q_OBJECT
public:
    NutritionCard(const QString& cropName, const AdvisoriesApi& advisories, QWidget* parent = nullptr);

    // 0 decimals from 100, 1 from 10, else 2: 237.4 → 237, 18 → 18.0, 0.9 → 0.90.
    static QString formatValue(double value);

private:
    void show(const CropNutrition& nutrition);
};

} // namespace vd
