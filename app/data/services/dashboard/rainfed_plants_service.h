#pragma once

#include "data/services/dashboard/public/rainfed_plant.h"

#include <QtGlobal>
#include <vector>

namespace vd {

class GardenDatabase;
class IrrigationAdvisor;

// The "plants needing water" of the active property: active plantings in soil that no unit
// waters, whose seven-day deficit reached the threshold (0.2 in for thirsty crops, 0.4 in for
// the rest) with no rain coming; the waterings logged in the last nine days count, as they do for
// the Tasks reminder. Blocking; database and advisor errors propagate.
class RainfedPlantsService {
public:
    static constexpr qint64 kWateringWindowSeconds = 777'600; // nine days

    explicit RainfedPlantsService(GardenDatabase& db, IrrigationAdvisor* advisor = nullptr);

    // Largest deficit first; empty without coordinates, without an active property or when the
    // property has a watering system of its own.
    std::vector<RainfedPlant> compute();

    static double thresholdIn(double kc) { return kc >= 1.0 ? 0.2 : 0.4; }

private:
    GardenDatabase& m_db;
    IrrigationAdvisor* m_advisor;
};

} // namespace vd
