#pragma once

#include "data/api/result.h"
#include "data/helpers/money.h"
#include "data/services/finance/public/equipment_row.h"
#include "data/services/finance/public/equipment_service_logs_row.h"
#include "data/services/finance/public/new_equipment.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The machines of every location, their service history and cost: a register of its own beside
// the ledger (FinanceApi), which sees them only as the equipment an expense names.
class EquipmentApi {
public:
    explicit EquipmentApi(std::shared_ptr<GardenDatabase> db)
        : m_db(std::move(db)) {}

    // Every row, active before retired before sold, each by name.
    std::shared_ptr<QueryStream<std::vector<EquipmentData>>> watchList() const;
    // The active ones by name: what an expense may be booked on.
    std::shared_ptr<QueryStream<std::vector<EquipmentData>>> watchActiveList() const;
    // Newest first.
    std::shared_ptr<QueryStream<std::vector<EquipmentServiceLog>>>
    watchServiceLogs(QString equipmentId) const;
    // Follows the record and its logs; none when a stored amount cannot be read.
    std::shared_ptr<QueryStream<std::optional<Money>>> watchCostToDate(QString equipmentId,
                                                                       QString currency) const;
    std::shared_ptr<QueryStream<QStringList>> watchCustomCategoryLabels() const;

    QFuture<Result<QString>> add(NewEquipment equipment) const;
    QFuture<Result<void>> update(QString equipmentId, EquipmentUpdate update) const;
    // With a tombstone for it and its service logs; whether it was there.
    QFuture<Result<bool>> remove(QString equipmentId) const;
    QFuture<Result<QString>> addServiceLog(NewServiceLog log) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
