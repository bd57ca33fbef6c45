#include "data/services/care/public/plant_disease_rules.h"

#include <algorithm>

namespace vd {

int PlantDiseaseRules::severityRank(DiseaseSeverity severity) {
    switch (severity) {
    case DiseaseSeverity::severe:
        return 3;
    case DiseaseSeverity::moderate:
        return 2;
    case DiseaseSeverity::mild:
        break;
    }
    return 1;
}

void PlantDiseaseRules::sortMostSevereFirst(std::vector<PlantDisease>& diseases) {
    std::stable_sort(diseases.begin(), diseases.end(), [](const PlantDisease& a, const PlantDisease& b) {
        const int ra = severityRank(a.severity), rb = severityRank(b.severity);
        if (ra != rb)
            return ra > rb;
        return a.firstObservedAt > b.firstObservedAt;
    });
}

} // namespace vd
