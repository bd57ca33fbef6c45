/*
 * Binds the shared walkLineage template to birds: parents are read by id from the birds table, and
 * each step becomes a node holding either a row or a reason text.
 */
#include "data/services/animals/breeding/bird_lineage.h"

#include "data/db/garden_database.h"
#include "data/services/animals/breeding/lineage_walk.h"
#include "data/tables/birds_table.h"

namespace vd {

std::vector<BirdLineageNode> BirdLineage::walk(const Bird& start, bool mother) {
    return walkLineage<Bird, BirdLineageNode>(
        start, mother, [&](const QString& id) { return m_db.birds().findById(id); },
        [](const Bird& row) { return BirdLineageNode{.bird = row}; },
        [](const QString& text) { return BirdLineageNode{.unknownReason = text}; });
}

} // namespace vd
