#pragma once

#include "data/enums.h"
#include "data/services/plots/public/confirm_planted_result.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The writes of a plot's plantings card. Each owns its transaction and throws on failure
// (std::invalid_argument for a value it refuses, before anything is written).
class PlotPlantingService {
public:
    explicit PlotPlantingService(GardenDatabase& db)
        : m_db(db) {}

    // Sets the count alone (a split planting's rows stay). Refuses a count below 1.
    void setQuantity(const QString& plantingId, std::int64_t quantity);
    // Every planting active from now, day precision; a given count replaces the planned one.
    // Refuses a count below 1 and an unknown planting.
    void confirmPlanted(const std::vector<ConfirmPlantedResult>& results);
    // Archives the plantings with the reason; their row split goes, their plots and rows stay.
    void archiveWithReason(const QStringList& plantingIds, ArchivedReason reason);
    // The plots the planting is linked to.
    QStringList linkedPlotIds(const QString& plantingId);
    // Removes one plot link; the planting keeps its other plots (the first becomes its plot).
    void unlink(const QString& plantingId, const QString& plotId);

private:
    GardenDatabase& m_db;
};

} // namespace vd
