/*
 * Removes rows of `planting_rows` and records each removal as a tombstone, under a key joined from
 * the planting id and the row label. Clearing a whole planting goes through the single-row delete
 * once per row read, inside one transaction.
 */
#include "data/services/plot_links/planting_row_tombstones.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/repositories/tombstone_row_key.h"
#include "data/tables/planting_rows_table.h"

namespace vd {

namespace {
const QString kTable = QStringLiteral("planting_rows");
} // namespace

QString plantingRowTombstoneId(const QString& plantingId, const QString& rowLabel) {
    return TombstoneRowKey::join({plantingId, rowLabel});
}

bool deletePlantingRowWithTombstone(GardenDatabase& db, const QString& plantingId, const QString& rowLabel) {
    return TombstoneRepository(db).deleteAndRecord(kTable, plantingRowTombstoneId(plantingId, rowLabel));
}

int deletePlantingRowsWithTombstones(GardenDatabase& db, const QString& plantingId) {
    return db.transaction([&] {
        int deleted = 0;
        // A row that the delete reports as absent is not counted, and a planting without split
        // rows gives 0.
        for (const auto& row : db.plantingRows().select(QStringLiteral("\"planting_id\" = ?"), {plantingId}))
            if (deletePlantingRowWithTombstone(db, plantingId, row.rowLabel))
                ++deleted;
        return deleted;
    });
}

} // namespace vd
