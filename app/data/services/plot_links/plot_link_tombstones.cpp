/*
 * Removes a planting's plot links one by one within a transaction, recording a tombstone for each
 * link that really went.
 */
#include "data/services/plot_links/plot_link_tombstones.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/plot_links/plot_link_key.h"
#include "data/tables/planting_zones_table.h"

namespace vd {

int deletePlotLinksWithTombstones(GardenDatabase& db, const QString& plantingId, const QStringList& keep) {
    return db.transaction([&] {
        TombstoneRepository tombstones(db);
        int deleted = 0;
        for (const auto& link :
             db.plantingZones().select(QStringLiteral("\"planting_id\" = ?"), {plantingId})) {
            if (keep.contains(link.zoneId))
                continue;
            // The tombstone waits for a delete that hit a row, so tombstones and count agree:
            // links to A, B and C with B kept give two tombstones and 2.
            if (db.plantingZones().deleteWhere(QStringLiteral("\"planting_id\" = ? AND \"zone_id\" = ?"),
                                               {plantingId, link.zoneId}) == 0)
                continue;
            tombstones.record(QStringLiteral("planting_zones"), plotLinkRowId(plantingId, link.zoneId));
            ++deleted;
        }
        return deleted;
    });
}

} // namespace vd
