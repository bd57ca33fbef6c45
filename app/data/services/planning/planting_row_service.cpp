/*
 * Stores how a planting is divided over rows and reads that split back. setRows replaces the whole
 * split and updates the planting's quantity and primary row in the same transaction, so the shares
 * and the total change together. A split exists only with two or more rows.
 */
#include "data/services/planning/planting_row_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/tombstone_repository.h"
#include "data/services/plot_links/planting_row_tombstones.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

#include <stdexcept>

namespace vd {

void PlantingRowService::setRows(const QString& plantingId, const std::vector<PlantingRowEntry>& entries,
                                 std::int64_t total, const std::optional<QString>& primaryRow) {
    std::vector<PlantingRowEntry> kept;
    std::int64_t sum = 0;
    for (const auto& e : entries)
        if (e.quantity > 0) {
            kept.push_back(e);
            sum += e.quantity;
        }
    // Shares 3 and 2 with a total of 6 are refused before anything is written. An empty list
    // passes, since it means no split.
    if (!kept.empty() && sum != total)
        throw std::invalid_argument(QStringLiteral("PlantingRows sum (%1) must equal the planting total (%2)")
                                        .arg(sum)
                                        .arg(total)
                                        .toStdString());
    const QDateTime now = Clock::now();
    // Must follow the sum check: a lone row of 5 in a planting of 5 is valid, but only
    // `primaryRow` records it, and any stored split is removed.
    if (kept.size() < 2)
        kept.clear();
    m_db.transaction([&] {
        // A row that goes leaves a tombstone so a paired installation drops it too; a row written
        // again loses any old one, so that deletion cannot remove the new row there.
        QStringList stays;
        for (const auto& e : kept)
            stays << e.rowLabel;
        for (const auto& row :
             m_db.plantingRows().select(QStringLiteral("\"planting_id\" = ?"), {plantingId}))
            if (!stays.contains(row.rowLabel))
                deletePlantingRowWithTombstone(m_db, plantingId, row.rowLabel);
        // Clears the staying rows too, as they are inserted again with their new quantities. It
        // must come after the loop above, which needs the old rows to know which labels go.
        m_db.plantingRows().deleteWhere(QStringLiteral("\"planting_id\" = ?"), {plantingId});
        TombstoneRepository tombstones(m_db);
        for (const auto& e : kept) {
            m_db.plantingRows().insert(PlantingRowsCompanion{
                .plantingId = plantingId, .rowLabel = e.rowLabel, .quantity = e.quantity});
            tombstones.forget(QStringLiteral("planting_rows"),
                              plantingRowTombstoneId(plantingId, e.rowLabel));
        }
        m_db.plantings().update(
            PlantingsCompanion{.rowLabel = primaryRow, .quantity = total, .updatedAt = now},
            QStringLiteral("\"id\" = ?"), {plantingId});
    });
}

std::vector<PlantingRowEntry> PlantingRowService::rowsFor(const QString& plantingId) {
    std::vector<PlantingRowEntry> out;
    // The rowid settles rows with equal creation times. PlantingLossService relies on this order
    // for ties and for choosing the new primary row.
    for (const auto& row : m_db.plantingRows().select(QStringLiteral("\"planting_id\" = ?"), {plantingId},
                                                      QStringLiteral("\"created_at\" ASC, rowid ASC")))
        out.push_back({row.rowLabel, row.quantity});
    return out;
}

} // namespace vd
