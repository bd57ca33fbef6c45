#pragma once

#include "data/services/planning/public/plot_occupant_row.h"
#include "data/services/plots/public/bed_sowing.h"

#include <QDateTime>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vd {

class GardenDatabase;

// Sowing a plot's reserved plantings. The writes throw on failure, std::invalid_argument for a
// value they refuse before anything is written.
class BedSowingService {
public:
    explicit BedSowingService(GardenDatabase& db)
        : m_db(db) {}

    // The plot's reserved plantings still waiting, or only the one asked for (none when it is
    // no longer reserved).
    std::vector<PlantingListRow> reserved(const QString& plotId,
                                          const std::optional<QString>& onlyPlantingId = std::nullopt);
    bool hasGrowing(const QString& plotId);
    // Archive (when asked), sowing and the new saved rows in one transaction: a failure leaves the
    // plot as it was. Refuses an empty list and a count below 1.
    void sow(const QString& plotId, const BedSowing& sowing);

private:
    GardenDatabase& m_db;
};

} // namespace vd
