#pragma once

#include "data/enums.h"
#include "data/services/care/public/plant_diseases_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// What one new disease record holds besides its planting.
struct NewPlantDisease {
    std::optional<QString> diseaseKey{};
    std::optional<QString> customName{};
    std::optional<QString> eppoCode{};
    DiseaseSeverity severity = DiseaseSeverity::moderate;
    DiseaseSource source = DiseaseSource::manual;
    std::optional<QString> notes{};
};

// The order the disease card lists a planting's active records in.
class PlantDiseaseRules {
public:
    // Severe 3, moderate 2, mild 1.
    static int severityRank(DiseaseSeverity severity);
    static void sortMostSevereFirst(std::vector<PlantDisease>& diseases);
};

} // namespace vd
