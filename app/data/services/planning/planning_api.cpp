#include "data/services/planning/planning_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/planning/planting_loss_service.h"
#include "data/services/planning/planting_row_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "data/services/plot_links/plot_row_service.h"

namespace vd {

PlanningApi::PlanningApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<QStringList>> PlanningApi::savedRows(QString plotId) const {
    return onData([db = m_db, plotId] { return PlotRowService(*db).savedRowsFor(plotId); });
}

QFuture<Result<std::vector<std::pair<QString, int>>>> PlanningApi::rowsWithUsage(QString plotId) const {
    return onData([db = m_db, plotId] {
        PlotRowService service(*db);
        std::vector<std::pair<QString, int>> rows;
        for (const QString& name : service.savedRowsFor(plotId)) {
            int count = 0;
            try {
                count = service.usageCount(plotId, name);
            } catch (...) {
                count = 0; // a count that failed reads as none; deleting checks again
            }
            rows.emplace_back(name, count);
        }
        return rows;
    });
}

QFuture<Result<int>> PlanningApi::rowUsage(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] { return PlotRowService(*db).usageCount(plotId, name); });
}

QFuture<Result<void>> PlanningApi::addRow(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] { PlotRowService(*db).addRowIfMissing(plotId, name); });
}

QFuture<Result<bool>> PlanningApi::renameRow(QString plotId, QString name, QString newName) const {
    return onData(
        [db = m_db, plotId, name, newName] { return PlotRowService(*db).renameRow(plotId, name, newName); });
}

QFuture<Result<void>> PlanningApi::removeRow(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] { PlotRowService(*db).removeRow(plotId, name); });
}

QFuture<Result<void>> PlanningApi::replaceRows(QString plotId, QStringList names) const {
    return onData([db = m_db, plotId, names] { PlotRowService(*db).replaceRows(plotId, names); });
}

QFuture<Result<void>> PlanningApi::setPlantingRows(QString plantingId, std::vector<PlantingRowEntry> entries,
                                                   std::int64_t total, std::optional<QString> primaryRow,
                                                   QString plotId, QStringList savedRows) const {
    return onData(
        [db = m_db, plantingId, entries = std::move(entries), total, primaryRow, plotId, savedRows] {
            PlantingRowService(*db).setRows(plantingId, entries, total, primaryRow);
            QStringList used;
            if (primaryRow)
                used << *primaryRow;
            for (const auto& e : entries)
                used << e.rowLabel;
            PlotRowService plotRows(*db);
            for (const QString& name : used)
                if (!savedRows.contains(name))
                    plotRows.addRowIfMissing(plotId, name);
        });
}

QFuture<Result<void>> PlanningApi::logLoss(QString plantingId, std::int64_t quantity,
                                           ArchivedReason reason) const {
    return onData([db = m_db, plantingId, quantity, reason] {
        PlantingLossService(*db).logLoss(plantingId, quantity, reason);
    });
}

std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> PlanningApi::watchWishlist() const {
    return WishlistService(*m_db).watch();
}

QFuture<Result<void>> PlanningApi::removeFromWishlist(QString itemId) const {
    return onData([db = m_db, itemId] { WishlistService(*db).remove(itemId); });
}

std::shared_ptr<QueryStream<std::vector<SeedInventoryEntry>>> PlanningApi::watchSeedInventory() const {
    return SeedInventoryService(*m_db).watch();
}

} // namespace vd
