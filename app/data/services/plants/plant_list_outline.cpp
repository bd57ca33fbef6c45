#include "data/services/plants/public/plant_list_outline.h"

#include <QHash>

namespace vd {

std::vector<std::vector<PlantListGroupHeader>> PlantListOutline::windows() const {
    std::vector<std::vector<PlantListGroupHeader>> out;
    std::vector<PlantListGroupHeader> window;
    int plantings = 0;
    for (const auto& group : groups) {
        window.push_back(group);
        plantings += group.count;
        const bool cut = qHash(group.key(), 0) % kWindowCut == 0;
        if (cut || window.size() >= kWindowMaxGroups || plantings >= kWindowMaxPlantings) {
            out.push_back(std::move(window));
            window.clear();
            plantings = 0;
        }
    }
    if (!window.empty())
        out.push_back(std::move(window));
    return out;
}

} // namespace vd
