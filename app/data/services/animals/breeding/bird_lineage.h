#pragma once

#include "data/services/animals/public/breeding_card.h"

#include <vector>

namespace vd {

class GardenDatabase;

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
