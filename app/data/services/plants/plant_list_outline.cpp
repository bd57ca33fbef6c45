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
    int room = PlantListOutline::kFirstWindowPlantings;
    for (const auto& group : groups) {
        for (int skip = 0;;) {
            // As much of the tile as the window has room for.
            PlantListGroupHeader part = group;
            part.skip = skip;
            part.take = group.count - skip > room - plantings ? room - plantings : -1;
            window.push_back(part);
            plantings += part.plantings();
            skip += part.plantings();
            const bool hashCut = !part.cut() && qHash(group.key(), 0) % PlantListOutline::kWindowCut == 0;
            if (part.cut() || hashCut || window.size() >= PlantListOutline::kWindowMaxGroups ||
                plantings >= room) {
                out.push_back(std::move(window));
                window.clear();
                plantings = 0;
                room = PlantListOutline::kWindowMaxPlantings;
            }
            if (!part.cut())
                break;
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
