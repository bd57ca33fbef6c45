#pragma once

#include "data/services/animals/public/breeding_card.h"

#include <vector>

namespace vd {

class GardenDatabase;

// The mother or father line of an animal, nearest first: at most six ancestors, a loop in the
// records ends it silently. One read by id per generation. Throws on a database failure.
class LivestockLineage {
public:
    explicit LivestockLineage(GardenDatabase& db)
        : m_db(db) {}

    std::vector<LivestockLineageNode> walkMother(const LivestockData& start) { return walk(start, true); }
    std::vector<LivestockLineageNode> walkFather(const LivestockData& start) { return walk(start, false); }

private:
    std::vector<LivestockLineageNode> walk(const LivestockData& start, bool mother);
    GardenDatabase& m_db;
};

} // namespace vd
