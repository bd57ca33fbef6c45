#include "data/services/soil/public/soil_nutrient_status.h"

#include "data/tables/soil_tests_table.h"

namespace vd {

namespace {

struct UnitBounds {
    SoilNutrientUnit unit;
    double phosphorusLow, phosphorusHigh, potassiumLow, potassiumHigh;
};

// Lab interpretation bands per extraction method.
constexpr UnitBounds kBounds[] = {
    {SoilNutrientUnit::m3Index, 50, 70, 50, 70},      {SoilNutrientUnit::m3Ppm, 30, 60, 100, 200},
    {SoilNutrientUnit::bray1Ppm, 30, 60, 100, 200},   {SoilNutrientUnit::olsenPpm, 11, 25, 100, 200},
    {SoilNutrientUnit::lbPerAcre, 60, 120, 200, 400},
};

NutrientStatus band(double value, double low, double high) {
    if (value < low)
        return NutrientStatus::low;
    if (value > high)
        return NutrientStatus::high;
    return NutrientStatus::optimum;
}

} // namespace

std::optional<NutrientStatus> SoilNutrientStatus::of(const SoilTest& test, Nutrient nutrient) {
    if (nutrient == Nutrient::phosphorus)
        return from(test.phosphorusStatus, test.phosphorusIndex, nutrient, test.phosphorusUnit,
                    test.phosphorusValue);
    return from(test.potassiumStatus, test.potassiumIndex, nutrient, test.potassiumUnit, test.potassiumValue);
}

std::optional<NutrientStatus> SoilNutrientStatus::from(std::optional<NutrientStatus> stored,
                                                       std::optional<double> index, Nutrient nutrient,
                                                       std::optional<SoilNutrientUnit> unit,
                                                       std::optional<double> value) {
    if (stored)
        return stored;
    if (index)
        return ofIndex(index);
    if (!unit || !value)
        return std::nullopt;
    for (const auto& b : kBounds)
        if (b.unit == *unit)
            return nutrient == Nutrient::phosphorus ? band(*value, b.phosphorusLow, b.phosphorusHigh)
                                                    : band(*value, b.potassiumLow, b.potassiumHigh);
    return std::nullopt;
}

std::optional<NutrientStatus> SoilNutrientStatus::ofIndex(std::optional<double> index) {
    if (!index)
        return std::nullopt;
    return band(*index, 50, 70);
}

} // namespace vd
