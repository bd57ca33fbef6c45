#pragma once

#include "data/tables/birds_table.h"

#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// One step up a bird's line: an ancestor's row, or the text that ends the line (the stored
// unknown-parent reason of the last bird reached, or "deleted" for a parent id without a row).
struct BirdLineageNode {
    std::optional<Bird> bird{};
    std::optional<QString> unknownReason{};
};

// The mother or father line of a bird, nearest first: at most six ancestors, a loop in the
// records ends it silently. One read by id per generation. Throws on a database failure.
class BirdLineage {
public:
    explicit BirdLineage(GardenDatabase& db)
        : m_db(db) {}

    std::vector<BirdLineageNode> walkMother(const Bird& start) { return walk(start, true); }
    std::vector<BirdLineageNode> walkFather(const Bird& start) { return walk(start, false); }

private:
    std::vector<BirdLineageNode> walk(const Bird& start, bool mother);
    GardenDatabase& m_db;
};

} // namespace vd
