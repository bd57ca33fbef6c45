/*
 * Gathers the plot timeline of the active place into one value: its growing plots, the projected
 * entries and planned windows, the frost line and the crops reserved per plot. Projections and
 * planner share one frost source, held by reference; it is either an adapter over the climate
 * service, owned here, or one the caller supplies. The frost line takes a separate path, from the
 * stored profile's coordinates through the climate service.
 */
#include "data/services/planning/plot_timeline_board_service.h"

#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/planning/planning_place.h"
#include "data/services/planning/plot_planner_service.h"
#include "data/services/planning/plot_timeline_service.h"
#include "data/services/plants/planting_queries.h"

namespace vd {

namespace {
// The projections' frost dates from the same climate service as the frost line.
class ServiceFrostDates : public FrostDateSource {
public:
    explicit ServiceFrostDates(const FrostDateService& service)
        : m_service(service) {}
    std::optional<FrostDates> resolve(const std::optional<QString>& zone, std::optional<double> latitude,
                                      std::optional<double> longitude) const override {
        return m_service.resolve(zone, latitude, longitude);
    }

private:
    const FrostDateService& m_service;
};
} // namespace

// `m_ownFrost` must be initialised before `m_frost` refers to it, which holds because the header
// declares it first; swapping the two members would dereference an empty pointer.
PlotTimelineBoardService::PlotTimelineBoardService(GardenDatabase& db, const FrostDateService& climate)
    : m_db(db)
    , m_ownFrost(std::make_unique<ServiceFrostDates>(climate))
    , m_frost(*m_ownFrost)
    , m_climate(&climate) {}

PlotTimelineBoardService::PlotTimelineBoardService(GardenDatabase& db, const FrostDateSource& frostDates,
                                                   const FrostDateService* climate)
    : m_db(db)
    , m_frost(frostDates)
    , m_climate(climate) {}

PlotTimelineBoardService::~PlotTimelineBoardService() = default;

const QSet<QString>& PlotTimelineBoardService::tables() {
    static const QSet<QString> t = PlotTimelineService::projectionTables() +
                                   PlotPlannerService::occupancyTables() + PlantingQueries::plotListTables();
    return t;
}

PlotTimelineBoard PlotTimelineBoardService::load() {
    PlotTimelineBoard board;
    // Only the active place's plots: the projections cover that place, so another place's plot
    // would read as open however full it is.
    const auto place = PlanningPlace::resolve(m_db, std::nullopt);
    for (auto& plot : PlantingQueries(m_db).allPlots(place))
        if (PlotTimelineService::isGrowingPlotKind(plot.kind))
            board.plots.push_back(std::move(plot));
    PlotTimelineService timeline(m_db, m_frost);
    board.entries = timeline.projectPlots();
    auto planned = timeline.projectPlannedCrops();
    board.plannedWindows = std::move(planned.windows);
    board.unscheduledCrops = std::move(planned.unscheduled);
    // Without a climate service the profile is not read; a missing profile or an unresolved season
    // likewise leaves the frost line empty.
    if (const auto profile = m_climate ? UserProfileRepository(m_db).loadProfile() : std::nullopt)
        if (const auto season = m_climate->resolveGrowingWindow(profile->latitude, profile->longitude))
            board.frostLine = season->close;
    for (const auto& [zoneId, occupants] : PlotPlannerService(m_db, m_frost).occupantsByZone()) {
        QStringList names;
        for (const auto& o : occupants)
            if (o.status == PlantingStatus::planned)
                names.push_back(o.cropName);
        // A plot with active plantings alone gets no key, and `reservedIn` answers with an empty
        // list for it. Two planned occupants of the same crop list its name twice.
        if (!names.isEmpty())
            board.reservedCrops.emplace(zoneId, names);
    }
    return board;
}

} // namespace vd
