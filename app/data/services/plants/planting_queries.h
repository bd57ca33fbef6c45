#pragma once

#include "data/enums.h"
#include "data/services/plants/public/plant_list_filters.h"
#include "data/services/plants/public/plant_list_outline.h"
#include "data/services/plants/public/planting_list_item.h"
#include "data/services/plot_links/public/planting_row_entry.h"
#include "data/tables/planting_loss_events_table.h"
#include "data/tables/zones_table.h"

#include <QSet>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The reads behind the plant and plot lists. Joins are inner joins: a planting whose variety or
// crop row is missing is left out. A property id keeps the rows of that property and the rows of
// none; without one no property condition applies.
class PlantingQueries {
public:
    explicit PlantingQueries(GardenDatabase& db)
        : m_db(db) {}

    // The tables each list reads; its stream re-runs when one of them changes.
    static const QSet<QString>& plantingListTables();
    static const QSet<QString>& plotListTables();

    // Plots by kind (its stored name), then name.
    std::vector<Zone> allPlots(const std::optional<QString>& propertyId);
    // Active and planned plantings by crop name, then variety name, with their plot names.
    std::vector<PlantingListItem> activePlantings(const std::optional<QString>& propertyId);
    // The same with archived plantings too.
    std::vector<PlantingListItem> allPlantings(const std::optional<QString>& propertyId);
    // The plant list's tiles for the filters, counted by variety and status: no planting is read
    // whole. With `windows` at zero or more, only the tiles of that many windows (and a few more)
    // are counted, and `more` tells whether tiles follow.
    PlantListOutline plantListOutline(const std::optional<QString>& propertyId,
                                      const PlantListFilters& filters, int windows = -1);
    // The plantings of some tiles of that outline that pass the filters, tile by tile in the order
    // given, each tile's plantings in the order they were added, with their plot names.
    std::vector<PlantingListItem> plantListWindow(const std::optional<QString>& propertyId,
                                                  const PlantListFilters& filters,
                                                  const std::vector<PlantListGroupHeader>& groups);
    // The calendar years (of the stored start, in the machine's zone) in which active and planned
    // plantings started, newest first.
    std::vector<int> plantingStartYears(const std::optional<QString>& propertyId);
    // Any status, any property; none when missing.
    std::optional<PlantingListItem> plantingById(const QString& plantingId);
    // Planting id to the names of the plots it is linked to.
    std::map<QString, QStringList> zoneNamesByPlanting();
    // Newest first.
    std::vector<PlantingLossEvent> lossesForPlanting(const QString& plantingId);
    // Every planting of every variety of the crop, newest start first.
    std::vector<Planting> plantingsByCrop(const QString& cropId);
    std::vector<Zone> plotsForPlanting(const QString& plantingId);
    // The plot's plantings, newest start first, each with its row shares.
    std::vector<PlantingListItem> plantingsForPlot(const QString& plotId,
                                                   const PlantingRowBreakdowns& breakdowns);
    PlantingRowBreakdowns plantingRowBreakdowns();
    // The season model of the active property's window (else the shared one); none for a text
    // that names no model.
    std::optional<SeasonModel> activeSeasonModel();

private:
    // Plantings of the joined query, with their variety and crop, in the query's order; room is
    // made for `expected` of them, else for as many as the conditions keep, counted first.
    std::vector<PlantingListItem> joinedPlantings(const QString& where, const SqlValues& binds,
                                                  const QString& orderBy,
                                                  std::optional<std::size_t> expected = std::nullopt);
    void fillZoneNames(std::vector<PlantingListItem>& items);
    // The plot names of a window's plantings.
    void fillWindowZoneNames(std::vector<PlantingListItem>& items);

    GardenDatabase& m_db;
};

} // namespace vd
