/*
 * Changes plantings already stored: their count, their status and the plots they are linked to.
 * Count and status changes go straight to the plantings table by id and stamp updatedAt, while
 * unlinking goes through PlantingMutator. The batch methods read the clock once and run in one
 * transaction, so the rows of a batch carry the same moment.
 */
#include "data/services/plots/plot_planting_service.h"

#include "data/db/garden_database.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plot_links/planting_row_tombstones.h"
#include "data/tables/planting_rows_table.h"
#include "data/tables/planting_zones_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

#include <stdexcept>

namespace vd {

namespace {
const QString kPlotPlantingById = QStringLiteral("\"id\" = ?");
const QString kPlotPlantingByPlanting = QStringLiteral("\"planting_id\" = ?");
} // namespace

void PlotPlantingService::setQuantity(const QString& plantingId, std::int64_t quantity) {
    if (quantity < 1)
        throw std::invalid_argument("a planting holds at least one plant");
    m_db.plantings().update(PlantingsCompanion{.quantity = quantity, .updatedAt = Clock::now()},
                            kPlotPlantingById, {plantingId});
}

void PlotPlantingService::confirmPlanted(const std::vector<ConfirmPlantedResult>& results) {
    // The whole batch is checked before the transaction opens: with counts 3, none and 0, the 0
    // refuses all three while no planting has changed yet.
    for (const auto& r : results)
        if (r.quantity && *r.quantity < 1)
            throw std::invalid_argument("a planting holds at least one plant");
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        for (const auto& r : results) {
            PlantingsCompanion changes{};
            changes.status = PlantingStatus::active;
            changes.startedDate = now;
            changes.startedDatePrecision = DatePrecision::day;
            changes.updatedAt = now;
            if (r.quantity)
                changes.quantity = *r.quantity;
            // update() reports the rows it changed, so 0 means the id matched none. The throw
            // leaves the loop inside the transaction, and later results are not reached.
            if (m_db.plantings().update(changes, kPlotPlantingById, {r.plantingId}) == 0)
                throw std::invalid_argument("the planting is no longer there");
        }
    });
}

void PlotPlantingService::archiveWithReason(const QStringList& plantingIds, ArchivedReason reason) {
    const QDateTime now = Clock::now();
    m_db.transaction([&] {
        for (const QString& id : plantingIds) {
            // Synced rows: a paired installation must drop them as well.
            deletePlantingRowsWithTombstones(m_db, id);
            m_db.plantings().update(PlantingsCompanion{.status = PlantingStatus::archived,
                                                       .archivedAt = now,
                                                       .archivedReason = reason,
                                                       .updatedAt = now},
                                    kPlotPlantingById, {id});
        }
    });
}

QStringList PlotPlantingService::linkedPlotIds(const QString& plantingId) {
    QStringList ids;
    for (const auto& link : m_db.plantingZones().select(kPlotPlantingByPlanting, {plantingId}))
        ids << link.zoneId;
    return ids;
}

void PlotPlantingService::unlink(const QString& plantingId, const QString& plotId) {
    m_db.transaction([&] {
        // setPlots() takes the full list of plots to keep, so the links are read in the same
        // transaction that rewrites them. Plots A, B, C without B pass {A, C}; a plot that was not
        // linked passes the list as it was.
        QStringList remaining = linkedPlotIds(plantingId);
        remaining.removeAll(plotId);
        PlantingMutator(m_db).setPlots(plantingId, remaining);
    });
}

} // namespace vd
