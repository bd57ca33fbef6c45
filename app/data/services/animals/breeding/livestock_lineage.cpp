/*
 * Binds the shared walkLineage template to livestock: each parent is looked up by id in the
 * livestock table, and the nodes carry either the animal found or a text saying why the line
 * stops.
 */
#include "data/services/animals/breeding/livestock_lineage.h"

#include "data/db/garden_database.h"
#include "data/services/animals/breeding/lineage_walk.h"
#include "data/tables/livestock_table.h"

namespace vd {

std::vector<LivestockLineageNode> LivestockLineage::walk(const LivestockData& start, bool mother) {
    return walkLineage<LivestockData, LivestockLineageNode>(
        start, mother, [&](const QString& id) { return m_db.livestock().findById(id); },
        [](const LivestockData& row) { return LivestockLineageNode{.animal = row}; },
        [](const QString& text) { return LivestockLineageNode{.unknownReason = text}; });
}

} // namespace vd
