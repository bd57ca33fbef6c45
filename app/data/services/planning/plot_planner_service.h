#pragma once

#include "data/enums.h"
#include "data/services/planning/crop_rotation_service.h"
#include "data/services/planning/frost_date_source.h"
#include "data/services/planning/public/plot_occupant_row.h"
#include "data/services/planning/public/plot_plan.h"
#include "data/services/planning/public/ready_to_grow_entry.h"
#include "data/services/planning/seed_inventory_service.h"
#include "data/stream/query_stream.h"

#include <QDateTime>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vd {

class GardenDatabase;

// The plot planner: what to sow in a plot next, what occupies each plot now or is reserved for
// it, and which planned crops can go into the ground soon. Reads cover one place (the given one,
// else the active place) and the plantings without a place. Blocking where frost dates need the
// climate service; run it off the UI thread.
class PlotPlannerService {
public:
    // Frost dates from the climate service.
    explicit PlotPlannerService(GardenDatabase& db);
    // Frost dates from `frostDates`, which must outlive the service.
    PlotPlannerService(GardenDatabase& db, const FrostDateSource& frostDates);

    // ---- Suggestions ----

    // One plan per plot id, in the given order. The most constrained plot is planned first, and
    // the family of each plot's first suggestion is steered away from in the plots after it.
    std::vector<PlotPlan> planPlots(const QStringList& zoneIds,
                                    const std::set<RotationFamily>& familiesToAvoid,
                                    const std::optional<QString>& placeId = std::nullopt);
    // Families of the active and planned plantings linked to the place's other plots.
    std::set<RotationFamily>
    familiesActiveOrPlannedElsewhere(const QString& zoneId,
                                     const std::optional<QString>& placeId = std::nullopt);

    // ---- Occupancy ----

    using OccupantsByZone = PlotOccupantsByZone;
    // Plot id to its active and planned plantings, in query order; plots without any are absent.
    OccupantsByZone occupantsByZone(const std::optional<QString>& placeId = std::nullopt);
    // The same as a stream that re-runs when a planting, a link, a plot, the catalogue or the
    // active place changes.
    static std::shared_ptr<QueryStream<OccupantsByZone>>
    watchOccupants(GardenDatabase& db, const std::optional<QString>& placeId = std::nullopt);
    // The tables the occupancy reads depend on (for providers that refresh on them).
    static const QSet<QString>& occupancyTables();
    // Links a planned planting of the variety to the plot: an unplaced one of the plot's place is
    // reused, else a new one starts now. Planting and link are written in one transaction.
    void reserveCropInZone(const QString& varietyId, const QString& zoneId);
    // Takes the link back (with a tombstone, so a paired installation drops it too); the planting
    // stays planned and unplaced.
    void unassignFromZone(const QString& plantingId, const QString& zoneId);
    std::vector<PlantingListRow> unsownPlantingsInZone(const QString& zoneId);
    bool zoneHasActiveOccupants(const QString& zoneId);
    // Archives the plot's active plantings as removed to make room, in one transaction; their
    // links stay so they remain in the plot's rotation history.
    void archiveActiveOccupants(const QString& zoneId);
    // Makes the plantings active, started and transplanted on `date`, with the given quantities
    // and row labels where the maps hold them; stamps updated_at; one transaction.
    void markZoneAsSowed(const QStringList& plantingIds, const std::map<QString, std::int64_t>& quantities,
                         const std::map<QString, QString>& rowLabels, const QDateTime& date);

    // ---- Ready to grow ----

    // Planned crops and nursery plants that can go into a plot within 60 days, soonest window
    // first; crops without confirmed timing count as starting today.
    std::vector<ReadyToGrowEntry> readyToGrowNow(const std::optional<QString>& placeId = std::nullopt);

    static constexpr int kReadyHorizonDays = 60;
    static constexpr int kMaxSuggestions = 4;

private:
    std::optional<int> daysUntilFirstFallFrost(const std::optional<FrostDates>& frost,
                                               const QDateTime& now) const;

    GardenDatabase& m_db;
    std::unique_ptr<FrostDateSource> m_ownFrost;
    const FrostDateSource& m_frost;
    CropRotationService m_rotation;
    SeedInventoryService m_seeds;
};

} // namespace vd
