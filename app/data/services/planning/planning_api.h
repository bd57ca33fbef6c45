#pragma once

#include "data/api/result.h"
#include "data/enums.h"

#include <QFuture>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace vd {

class GardenDatabase;

// Planning the beds: the rows a plot keeps, and the losses of a planting.
class PlanningApi {
public:
    explicit PlanningApi(std::shared_ptr<GardenDatabase> db);

    // The names of the rows the plot keeps, in display order.
    QFuture<Result<QStringList>> savedRows(QString plotId) const;
    // Some or all plants of a planting lost; a quantity that is not positive or exceeds the
    // planting's is refused (its cause is the std::invalid_argument the service raised).
    QFuture<Result<void>> logLoss(QString plantingId, std::int64_t quantity, ArchivedReason reason) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
