#pragma once

#include "data/enums.h"
#include "data/services/plot_links/public/planting_row_entry.h"

#include <QString>
#include <functional>
#include <vector>

namespace vd {

class GardenDatabase;

// Records that some or all plants of a planting died or were removed. A partial loss logs an
// event and shrinks the planting (and its row split, in proportion); losing every plant archives
// it with the reason. All in one transaction.
class PlantingLossService {
public:
    using UuidSource = std::function<QString()>;
    explicit PlantingLossService(GardenDatabase& db, UuidSource newId = {});

    // std::invalid_argument for a quantity that is not positive or exceeds the planting's current
    // quantity (a planting without one counts as one plant); nothing is written then.
    void logLoss(const QString& plantingId, std::int64_t quantity, ArchivedReason reason);

    // Largest-remainder split of `total` over the rows in their proportions; rows left with none
    // are dropped.
    static std::vector<PlantingRowEntry> proportionalRedistribute(const std::vector<PlantingRowEntry>& rows,
                                                                  std::int64_t total);

private:
    GardenDatabase& m_db;
    UuidSource m_newId;
};

} // namespace vd
