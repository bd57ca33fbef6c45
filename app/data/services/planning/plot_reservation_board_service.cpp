/*
 * Builds the reservation board from two reads, the active place's plots and the occupants per
 * plot, and books a crop into a plot through the planner. Both uses of the planner pass a frost
 * source that yields nothing, so neither gets frost dates from the climate service. The stream of
 * boards runs the same load again when one of the listed tables changes.
 */
#include "data/services/planning/plot_reservation_board_service.h"

#include "data/db/garden_database.h"
#include "data/services/planning/planning_place.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/services/plants/planting_queries.h"
#include "platform/clock.h"

#include <QUuid>
#include <algorithm>
#include <stdexcept>

namespace vd {

namespace {
// Occupancy needs no frost dates.
class NoFrostDates : public FrostDateSource {
public:
    std::optional<FrostDates> resolve(const std::optional<QString>&, std::optional<double>,
                                      std::optional<double>) const override {
        return std::nullopt;
    }
};
} // namespace

const QSet<QString>& PlotReservationBoardService::tables() {
    // Built once, on the first call. The union covers both reads of `load`; a table left out would
    // let the watched board go stale.
    static const QSet<QString> t = PlotPlannerService::occupancyTables() + PlantingQueries::plotListTables();
    return t;
}

PlotReservationBoard PlotReservationBoardService::load() {
    PlotReservationBoard board;
    // The planner holds its source by reference, so this object must outlive the planner.
    const NoFrostDates none;
    board.plots = PlantingQueries(m_db).allPlots(PlanningPlace::resolve(m_db, std::nullopt));
    board.occupants = PlotPlannerService(m_db, none).occupantsByZone();
    return board;
}

std::shared_ptr<QueryStream<PlotReservationBoard>> PlotReservationBoardService::watch(GardenDatabase& db) {
    // The lambda captures nothing and loads from the database it is handed, not from `db`.
    return db.watch<PlotReservationBoard>(
        tables(), [](GardenDatabase& own) { return PlotReservationBoardService(own).load(); });
}

QString PlotReservationBoardService::reserveCrop(const QString& cropId, const QString& zoneId) {
    return m_db.transaction([&] {
        // Checked before anything is written, so a missing crop leaves no new variety behind.
        if (!m_db.crops().findById(cropId))
            throw std::invalid_argument("the crop is no longer in the catalogue");
        std::optional<Variety> variety =
            m_db.varieties().selectOne(QStringLiteral("\"crop_id\" = ? AND \"is_default\" = 1"), {cropId});
        if (!variety)
            variety = m_db.varieties().selectOne(
                QStringLiteral("\"crop_id\" = ? AND \"name\" = 'Unspecified'"), {cropId});
        QString varietyId;
        if (variety) {
            varietyId = variety->id;
        } else {
            const QDateTime now = Clock::now();
            varietyId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            // Marked as default, so the next reservation of this crop finds it with the first
            // lookup and adds no second row.
            m_db.varieties().insert(VarietiesCompanion{.id = varietyId,
                                                       .cropId = cropId,
                                                       .name = QStringLiteral("Unspecified"),
                                                       .isDefault = true,
                                                       .source = SourceKind::user,
                                                       .createdAt = now,
                                                       .updatedAt = now});
        }
        const NoFrostDates none;
        // Runs within the outer transaction and after the insert, since the reservation refers to
        // the variety by id.
        PlotPlannerService(m_db, none).reserveCropInZone(varietyId, zoneId);
        return varietyId;
    });
}

} // namespace vd
