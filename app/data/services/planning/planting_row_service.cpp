#include "data/services/planning/planting_row_service.h"

#include "data/db/garden_database.h"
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
    if (!kept.empty() && sum != total)
        throw std::invalid_argument(QStringLiteral("PlantingRows sum (%1) must equal the planting total (%2)")
                                        .arg(sum)
                                        .arg(total)
                                        .toStdString());
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        m_db.plantingRows().deleteWhere(QStringLiteral("\"planting_id\" = ?"), {plantingId});
        if (kept.size() >= 2)
            for (const auto& e : kept)
                m_db.plantingRows().insert(PlantingRowsCompanion{
                    .plantingId = plantingId, .rowLabel = e.rowLabel, .quantity = e.quantity});
        m_db.plantings().update(
            PlantingsCompanion{.rowLabel = primaryRow, .quantity = total, .updatedAt = now},
            QStringLiteral("\"id\" = ?"), {plantingId});
    });
}

std::vector<PlantingRowEntry> PlantingRowService::rowsFor(const QString& plantingId) {
    std::vector<PlantingRowEntry> out;
    for (const auto& row : m_db.plantingRows().select(QStringLiteral("\"planting_id\" = ?"), {plantingId},
                                                      QStringLiteral("\"created_at\" ASC, rowid ASC")))
        out.push_back({row.rowLabel, row.quantity});
    return out;
}

} // namespace vd
