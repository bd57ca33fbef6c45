#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/services/planning/seed_inventory_entry.h"
#include "data/services/planning/wishlist_service.h"
#include "data/services/plot_links/planting_row_entry.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// The planning of plots and plantings: a plot's saved rows, a planting's row shares, losses,
// the wishlist and the seeds in stock.
class PlanningApi {
public:
    explicit PlanningApi(std::shared_ptr<GardenDatabase> db);

    // The plot's saved row names, in their order.
    QFuture<Result<QStringList>> savedRows(QString plotId) const;
    // The same with how many plantings use each (a count that failed reads as none).
    QFuture<Result<std::vector<std::pair<QString, int>>>> rowsWithUsage(QString plotId) const;
    QFuture<Result<int>> rowUsage(QString plotId, QString name) const;
    QFuture<Result<void>> addRow(QString plotId, QString name) const;
    // False when the name is taken in the plot.
    QFuture<Result<bool>> renameRow(QString plotId, QString name, QString newName) const;
    QFuture<Result<void>> removeRow(QString plotId, QString name) const;
    QFuture<Result<void>> replaceRows(QString plotId, QStringList names) const;
    // The planting's row shares; the rows it names that the plot has not saved yet (not in
    // `savedRows`) are added to the plot.
    QFuture<Result<void>> setPlantingRows(QString plantingId, std::vector<PlantingRowEntry> entries,
                                          std::int64_t total, std::optional<QString> primaryRow,
                                          QString plotId, QStringList savedRows) const;

    QFuture<Result<void>> logLoss(QString plantingId, std::int64_t quantity, ArchivedReason reason) const;

    std::shared_ptr<QueryStream<std::vector<WishlistEntry>>> watchWishlist() const;
    QFuture<Result<void>> removeFromWishlist(QString itemId) const;
    std::shared_ptr<QueryStream<std::vector<SeedInventoryEntry>>> watchSeedInventory() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
