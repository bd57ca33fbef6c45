#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/rows/planting_loss_events_row.h"
#include "data/rows/plantings_row.h"
#include "data/rows/varieties_row.h"
#include "data/rows/zones_row.h"
#include "data/services/plants/public/new_planting.h"
#include "data/services/plants/public/new_user_crop.h"
#include "data/services/plants/public/plant_list_filters.h"
#include "data/services/plants/public/plant_list_outline.h"
#include "data/services/plants/public/planting_candidate.h"
#include "data/services/plants/public/planting_edit.h"
#include "data/services/plants/public/planting_list_item.h"
#include "data/services/plants/public/plot_overrides.h"
#include "data/services/plot_links/public/planting_row_entry.h"
#include "data/services/properties/public/property_move_outcome.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A plot to make: without a name it gets the next default name of its kind on the place.
struct NewPlot {
    QString propertyId;
    ZoneKind kind = ZoneKind::bed;
    GrowingMedium medium = GrowingMedium::soil;
    std::optional<QString> name;
    std::optional<double> centerLat;
    std::optional<double> centerLng;
    std::optional<double> widthFt;
    std::optional<double> lengthFt;
    std::optional<double> areaSqftOverride;
};

// An iNaturalist observation added as a planting, with the planting as the list shows it (none
// when reading it back failed: it is stored all the same).
struct AddedObservation {
    std::optional<AddedCandidate> added;
    std::optional<PlantingListItem> item;
};

// The plantings of the garden and their plots: the lists the screens follow, adding, editing
// and the single-field changes.
class PlantsApi {
public:
    explicit PlantsApi(std::shared_ptr<GardenDatabase> db);

    // ---- the lists, each following its tables
    // The place's plots (and plots of none), by kind then name.
    std::shared_ptr<QueryStream<std::vector<Zone>>>
    watchPlots(const std::optional<QString>& propertyId) const;
    // The place's active and planned plantings, by crop then variety, with plot names.
    std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
    watchActivePlantings(const std::optional<QString>& propertyId) const;
    // The plant list's tiles for the filters (no planting read whole), as far as `windows` windows
    // of them (all with none below zero); runs again on any change of the plantings or the
    // catalogue.
    std::shared_ptr<QueryStream<PlantListOutline>>
    watchPlantListOutline(const std::optional<QString>& propertyId, const PlantListFilters& filters,
                          int windows = -1) const;
    // The plantings of one window of those tiles; runs again only when a planting of one of the
    // window's varieties changes, or the catalogue or a plot link does.
    std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
    watchPlantListWindow(const std::optional<QString>& propertyId, const PlantListFilters& filters,
                         const std::vector<PlantListGroupHeader>& groups) const;
    // The years active and planned plantings started in, newest first (the list's year filter).
    std::shared_ptr<QueryStream<std::vector<int>>>
    watchPlantingStartYears(const std::optional<QString>& propertyId) const;
    std::shared_ptr<QueryStream<std::optional<PlantingListItem>>>
    watchPlanting(const QString& plantingId) const;
    std::shared_ptr<QueryStream<std::vector<PlantingLossEvent>>> watchLosses(const QString& plantingId) const;
    std::shared_ptr<QueryStream<std::vector<Planting>>> watchPlantingsOfCrop(const QString& cropId) const;
    std::shared_ptr<QueryStream<std::vector<Zone>>> watchPlotsOfPlanting(const QString& plantingId) const;
    std::shared_ptr<QueryStream<PlantingRowBreakdowns>> watchRowBreakdowns() const;
    std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
    watchPlantingsOfPlot(const QString& plotId, PlantingRowBreakdowns rows) const;
    // Every crop, by name.
    std::shared_ptr<QueryStream<std::vector<Crop>>> watchCrops() const;
    // How many iNaturalist observations wait to be added as plantings.
    std::shared_ptr<QueryStream<int>> watchCandidateCount() const;

    QFuture<Result<std::optional<SeasonModel>>> seasonModel() const;

    // ---- adding a planting
    QFuture<Result<std::vector<Variety>>> varietiesOf(QString cropId) const;
    QFuture<Result<std::optional<Variety>>> defaultVariety(QString cropId) const;
    QFuture<Result<std::optional<PerformanceRating>>> lastRating(QString varietyId) const;
    QFuture<Result<TypedVarietyMatch>> matchTypedVariety(QString cropId, QString typedName) const;
    QFuture<Result<UserCropAdded>> addUserCrop(NewUserCrop crop) const;
    // The crop an identification named: an existing one of that name, else a new user crop.
    // Looked up and made in one data-thread call, so a second identification of the same plant
    // finds the crop the first one made.
    QFuture<Result<UserCropAdded>> takeIdentifiedCrop(QString scientificName,
                                                      std::optional<QString> commonName) const;
    QFuture<Result<AddPlantingResult>> addPlanting(NewPlanting form) const;
    // The look-ups a new planting starts and nobody waits for: whether it is native, and its
    // variety's zone range once keys allow. Each runs on a worker of its own with its own
    // database handle and prints its own failures.
    QFuture<Result<void>> classifyNativeLater(QString plantingId) const;
    QFuture<Result<void>> fillVarietyZonesLater(QString varietyId) const;

    QFuture<Result<EditOutcome>> saveEdit(PlantingListItem original, PlantingEdit edit) const;

    // ---- iNaturalist observations offered as plantings
    QFuture<Result<std::vector<PlantingCandidate>>> candidates() const;
    QFuture<Result<std::vector<Planting>>> openPlantingsOf(QString cropId) const;
    // `note` is the new planting's note.
    QFuture<Result<AddedObservation>> addCandidate(PlantingCandidate candidate, QString note) const;
    QFuture<Result<void>> skipCandidate(QString observationId) const;

    // ---- one planting's changes
    QFuture<Result<void>> setPlots(QString plantingId, QStringList plotIds) const;
    QFuture<Result<void>> archive(QString plantingId) const;
    QFuture<Result<void>> deletePlanned(QString plantingId) const;
    QFuture<Result<void>> deletePermanently(QString plantingId) const;
    QFuture<Result<void>> setSuccessionEnabled(QString cropId, bool enabled) const;
    QFuture<Result<void>> setGrowingMedium(QString plantingId, std::optional<GrowingMedium> medium) const;
    QFuture<Result<void>> setGrowEnvironment(QString plantingId,
                                             std::optional<GrowEnvironment> environment) const;
    QFuture<Result<void>> setNative(QString plantingId, std::optional<bool> isNative) const;
    QFuture<Result<void>> setPerformance(QString plantingId, std::optional<PerformanceRating> rating) const;
    QFuture<Result<void>> setYearRating(QString plantingId, std::optional<PerformanceRating> rating) const;
    QFuture<Result<void>> setFeedingStageOverride(QString plantingId, std::optional<int> stage) const;
    QFuture<Result<void>> markSown(QString plantingId) const;
    QFuture<Result<void>> setArchivedReason(QString plantingId, ArchivedReason reason) const;
    QFuture<Result<void>> restore(QString plantingId) const;
    // Sends the planting to another of the places, in one transaction.
    QFuture<Result<PropertyMoveOutcome>> movePlanting(QString plantingId, QString targetPropertyId) const;

    // ---- plots
    // The new plot's id. A typed name, and a new one, is refused (with the message to show) when
    // empty, too long or already another plot's at that place.
    QFuture<Result<QString>> createPlot(NewPlot plot) const;
    QFuture<Result<void>> renamePlot(QString plotId, QString name) const;
    QFuture<Result<void>> deletePlot(QString plotId) const;
    // Sends the plot, with what grows in it, to another of the places, in one transaction.
    QFuture<Result<PropertyMoveOutcome>> movePlot(QString plotId, QString targetPropertyId) const;

    // Every crop, for the crop sheet.
    QFuture<Result<std::vector<Crop>>> allCrops() const;

    // "Bed 3": the name a new plot of the place gets when none is typed.
    QFuture<Result<QString>> nextPlotName(QString propertyId, ZoneKind kind, GrowingMedium medium) const;
    // Sizes left out are cleared.
    QFuture<Result<void>> resizePlot(QString plotId, std::optional<double> widthFt,
                                     std::optional<double> lengthFt,
                                     std::optional<double> areaSqftOverride) const;
    QFuture<Result<void>> setPlotLocation(QString plotId, std::optional<double> latitude,
                                          std::optional<double> longitude) const;
    QFuture<Result<void>> setPlotOverrides(QString plotId, PlotOverrides overrides) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
