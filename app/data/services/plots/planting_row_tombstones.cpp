#include "data/services/plots/planting_row_tombstones.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/tables/planting_rows_table.h"

namespace vd {

namespace {
const QString kTable = QStringLiteral("planting_rows");
} // namespace

QString plantingRowTombstoneId(const QString& plantingId, const QString& rowLabel) {
    return plantingId + u',' + rowLabel;
}

int deletePlantingRowsWithTombstones(GardenDatabase& db, const QString& plantingId) {
    return db.transaction([&] {
        TombstoneRepository tombstones(db);
        int deleted = 0;
        for (const auto& row :
             db.select(QStringLiteral("SELECT * FROM planting_rows WHERE planting_id = ?"), {plantingId})) {
            const QString label = row.text(QStringLiteral("row_label"));
            if (db.plantingRows().deleteWhere(QStringLiteral("\"planting_id\" = ? AND \"row_label\" = ?"),
                                              {plantingId, label}) == 0)
                continue;
            tombstones.record(kTable, plantingRowTombstoneId(plantingId, label),
                              QString::fromStdString(row.toStoredMap().dump()));
            ++deleted;
        }
        return deleted;
    });
}

} // namespace vd
