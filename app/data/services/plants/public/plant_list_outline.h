#pragma once

#include "data/enums.h"

#include <QString>
#include <tuple>
#include <vector>

namespace vd {

// One tile of the plant list as the aggregate read finds it: the plantings of one variety and one
// status that pass the filters, and how many they are. In a window, the part of the tile it reads:
// the plantings after the first `skip`, `take` of them (all the rest when negative).
struct PlantListGroupHeader {
    QString varietyId;
    PlantingStatus status = PlantingStatus::active;
    int count = 0;
    int skip = 0;
    int take = -1;

    QString key() const { return varietyId + u'|' + enumName(status); }
    // Whether the window reads the tile from its first planting to its last.
    bool whole() const { return skip == 0 && take < 0; }
    // Whether the tile goes on in the next window.
    bool cut() const { return take >= 0; }
    int plantings() const { return take >= 0 ? take : count - skip; }
    bool operator==(const PlantListGroupHeader&) const = default;
    bool operator<(const PlantListGroupHeader& o) const {
        return std::tie(varietyId, status, count, skip, take) <
               std::tie(o.varietyId, o.status, o.count, o.skip, o.take);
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
    // dropped moves the ends of its own window only; the other limits keep a window small. A tile
    // of more plantings than a window holds goes on in the next. The first window holds about what
    // one screen shows, so that the list shows before the rest of it is read.
    static constexpr std::size_t kWindowCut = 8;
    static constexpr std::size_t kWindowMaxGroups = 24;
    static constexpr int kWindowMaxPlantings = 600;
    static constexpr int kFirstWindowPlantings = 40;
    // The tiles cut into the windows the list reads one at a time, in order; with tiles past those
    // read, a last window the tiles to come may still grow is left out. A window's ends depend on
    // the tiles up to it alone, so the first windows of a part are those of the whole.
    std::vector<std::vector<PlantListGroupHeader>> windows() const;
    // How many windows the tiles read fill up to their cut.
    std::size_t cutWindows() const;
};

} // namespace vd
