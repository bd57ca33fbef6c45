#include "data/services/plants/public/plant_list_outline.h"

#include <QHash>

namespace vd {

namespace {

// The windows of `groups` and whether the last of them was cut.
std::pair<std::vector<std::vector<PlantListGroupHeader>>, bool>
outlineWindows(const std::vector<PlantListGroupHeader>& groups) {
    std::vector<std::vector<PlantListGroupHeader>> out;
    std::vector<PlantListGroupHeader> window;
    int plantings = 0;
    for (const auto& group : groups) {
        window.push_back(group);
        plantings += group.count;
        const bool cut = qHash(group.key(), 0) % PlantListOutline::kWindowCut == 0;
        if (cut || window.size() >= PlantListOutline::kWindowMaxGroups ||
            plantings >= PlantListOutline::kWindowMaxPlantings) {
            out.push_back(std::move(window));
            window.clear();
            plantings = 0;
        }
    }
    const bool lastCut = window.empty();
    if (!window.empty())
        out.push_back(std::move(window));
    return {std::move(out), lastCut};
}

} // namespace

std::vector<std::vector<PlantListGroupHeader>> PlantListOutline::windows() const {
    auto [out, lastCut] = outlineWindows(groups);
    if (more && !lastCut && !out.empty())
        out.pop_back();
    return out;
}

std::size_t PlantListOutline::cutWindows() const {
    const auto [out, lastCut] = outlineWindows(groups);
    return lastCut ? out.size() : out.size() - 1;
}

} // namespace vd
