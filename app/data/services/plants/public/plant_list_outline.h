#pragma once

#include "data/enums.h"

#include <QString>
#include <tuple>
#include <vector>

namespace vd {

// One tile of the plant list as the aggregate read finds it: the plantings of one variety and one
// status that pass the filters, and how many they are.
struct PlantListGroupHeader {
    QString varietyId;
    PlantingStatus status = PlantingStatus::active;
    int count = 0;

    QString key() const { return varietyId + u'|' + enumName(status); }
    bool operator==(const PlantListGroupHeader&) const = default;
    bool operator<(const PlantListGroupHeader& o) const {
        return std::tie(varietyId, status, count) < std::tie(o.varietyId, o.status, o.count);
    }
};

// The plant list without its plantings: whether the place has any planting at all, and the tiles
// the filters leave, in list order (crop name, variety name, variety id, then the first planting
// of each tile in the order they were added): every tile, or the first of them, as far as asked.
struct PlantListOutline {
    bool anyPlanting = false;
    std::vector<PlantListGroupHeader> groups;
    // Tiles past those read.
    bool more = false;

    bool operator==(const PlantListOutline&) const = default;

    // A window may end after a tile whose key hashes to a multiple of this, so that a tile added or
    // dropped moves the ends of its own window only; the other limits keep a window small.
    static constexpr std::size_t kWindowCut = 8;
    static constexpr std::size_t kWindowMaxGroups = 24;
    static constexpr int kWindowMaxPlantings = 600;
    // The tiles cut into the windows the list reads one at a time, in order; with tiles past those
    // read, a last window the tiles to come may still grow is left out. A window's ends depend on
    // the tiles up to it alone, so the first windows of a part are those of the whole.
    std::vector<std::vector<PlantListGroupHeader>> windows() const;
    // How many windows the tiles read fill up to their cut.
    std::size_t cutWindows() const;
};

} // namespace vd
