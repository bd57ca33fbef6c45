#include "data/services/plants/public/plants_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/property_time_zone.h"
#include "data/services/api_keys/api_key_storage.h"
#include "data/services/climate/variety_zone_fill.h"
#include "data/services/natives/inat_cycle_steps.h"
#include "data/services/photos/photo_service.h"
#include "data/services/plants/add_planting_service.h"
#include "data/services/plants/candidate_planting_service.h"
#include "data/services/plants/crop_pick_service.h"
#include "data/services/plants/planting_edit_save.h"
#include "data/services/plants/planting_mutator.h"
#include "data/services/plants/planting_queries.h"
#include "data/services/plants/plot_mutator.h"
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/properties/property_transfer_service.h"

namespace vd {

namespace {

// Removes a deleted record's photos (rows and files); the record is already gone, so a failure
// here is logged rather than reported as a failed delete.
std::function<void(const QString&, EntityType)> plantsApiPhotoRemover(GardenDatabase& db) {
    return [&db](const QString& targetId, EntityType type) {
        try {
            PhotoService(db).deleteAllFor(targetId, type);
        } catch (...) {
            CrashLog::instance().log(QStringLiteral("Photo removal"), std::current_exception());
        }
    };
}

PlantingMutator plantingMutatorOver(GardenDatabase& db) {
    return PlantingMutator(db, plantsApiPhotoRemover(db));
}

PlotMutator plotMutatorOver(GardenDatabase& db) {
    return PlotMutator(db, plantsApiPhotoRemover(db));
}

template <class T>
std::shared_ptr<QueryStream<T>> watchPlantings(const std::shared_ptr<GardenDatabase>& db,
                                               const QSet<QString>& tables,
                                               std::function<T(PlantingQueries&)> query) {
    return db->watch<T>(tables, [db, query] {
        PlantingQueries queries(*db);
        return query(queries);
    });
}

const QSet<QString> kPlantsApiJoinTables{QStringLiteral("plantings"), QStringLiteral("varieties"),
                                         QStringLiteral("crops")};

} // namespace

PlantsApi::PlantsApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

// ---- the lists

std::shared_ptr<QueryStream<std::vector<Zone>>>
PlantsApi::watchPlots(const std::optional<QString>& propertyId) const {
    return watchPlantings<std::vector<Zone>>(
        m_db, PlantingQueries::plotListTables(),
        [propertyId](PlantingQueries& q) { return q.allPlots(propertyId); });
}

std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
PlantsApi::watchActivePlantings(const std::optional<QString>& propertyId) const {
    return watchPlantings<std::vector<PlantingListItem>>(
        m_db, PlantingQueries::plantingListTables(),
        [propertyId](PlantingQueries& q) { return q.activePlantings(propertyId); });
}

std::shared_ptr<QueryStream<PlantListOutline>>
PlantsApi::watchPlantListOutline(const std::optional<QString>& propertyId, const PlantListFilters& filters,
                                 int windows) const {
    return watchPlantings<PlantListOutline>(m_db, kPlantsApiJoinTables,
                                            [propertyId, filters, windows](PlantingQueries& q) {
                                                return q.plantListOutline(propertyId, filters, windows);
                                            });
}

std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
PlantsApi::watchPlantListWindow(const std::optional<QString>& propertyId, const PlantListFilters& filters,
                                const std::vector<PlantListGroupHeader>& groups) const {
    // Plantings name their variety when they change: another window's writes pass this one by.
    QSet<QString> varieties;
    for (const auto& g : groups)
        varieties.insert(g.varietyId);
    QSet<QString> whole = PlantingQueries::plantingListTables();
    whole.remove(QStringLiteral("plantings"));
    return m_db->watch<std::vector<PlantingListItem>>(
        TableWatch(whole, varieties, {QStringLiteral("plantings")}),
        [db = m_db, propertyId, filters, groups] {
            return PlantingQueries(*db).plantListWindow(propertyId, filters, groups);
        });
}

std::shared_ptr<QueryStream<std::vector<int>>>
PlantsApi::watchPlantingStartYears(const std::optional<QString>& propertyId) const {
    return watchPlantings<std::vector<int>>(m_db, kPlantsApiJoinTables, [propertyId](PlantingQueries& q) {
        return q.plantingStartYears(propertyId);
    });
}

std::shared_ptr<QueryStream<std::optional<PlantingListItem>>>
PlantsApi::watchPlanting(const QString& plantingId) const {
    return watchPlantings<std::optional<PlantingListItem>>(
        m_db, PlantingQueries::plantingListTables(),
        [plantingId](PlantingQueries& q) { return q.plantingById(plantingId); });
}

std::shared_ptr<QueryStream<std::vector<PlantingLossEvent>>>
PlantsApi::watchLosses(const QString& plantingId) const {
    return watchPlantings<std::vector<PlantingLossEvent>>(
        m_db, {QStringLiteral("planting_loss_events")},
        [plantingId](PlantingQueries& q) { return q.lossesForPlanting(plantingId); });
}

std::shared_ptr<QueryStream<std::vector<Planting>>>
PlantsApi::watchPlantingsOfCrop(const QString& cropId) const {
    return watchPlantings<std::vector<Planting>>(
        m_db, {QStringLiteral("plantings"), QStringLiteral("varieties")},
        [cropId](PlantingQueries& q) { return q.plantingsByCrop(cropId); });
}

std::shared_ptr<QueryStream<std::vector<Zone>>>
PlantsApi::watchPlotsOfPlanting(const QString& plantingId) const {
    return watchPlantings<std::vector<Zone>>(
        m_db, {QStringLiteral("planting_zones"), QStringLiteral("zones")},
        [plantingId](PlantingQueries& q) { return q.plotsForPlanting(plantingId); });
}

std::shared_ptr<QueryStream<PlantingRowBreakdowns>> PlantsApi::watchRowBreakdowns() const {
    return watchPlantings<PlantingRowBreakdowns>(
        m_db, {QStringLiteral("planting_rows")},
        [](PlantingQueries& q) { return q.plantingRowBreakdowns(); });
}

std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
PlantsApi::watchPlantingsOfPlot(const QString& plotId, PlantingRowBreakdowns rows) const {
    QSet<QString> tables = kPlantsApiJoinTables;
    tables.insert(QStringLiteral("planting_zones"));
    return watchPlantings<std::vector<PlantingListItem>>(
        m_db, tables,
        [plotId, rows = std::move(rows)](PlantingQueries& q) { return q.plantingsForPlot(plotId, rows); });
}

std::shared_ptr<QueryStream<std::vector<Crop>>> PlantsApi::watchCrops() const {
    return m_db->watch<std::vector<Crop>>(CropPickService::cropTables(),
                                          [db = m_db] { return CropPickService(*db).allCrops(); });
}

std::shared_ptr<QueryStream<int>> PlantsApi::watchCandidateCount() const {
    return m_db->watch<int>({QStringLiteral("inat_observations")},
                            [db = m_db] { return CandidatePlantingService(*db).candidateCount(); });
}

QFuture<Result<std::optional<SeasonModel>>> PlantsApi::seasonModel() const {
    return onData([db = m_db] { return PlantingQueries(*db).activeSeasonModel(); });
}

// ---- adding a planting

QFuture<Result<std::vector<Variety>>> PlantsApi::varietiesOf(QString cropId) const {
    return onData([db = m_db, cropId] { return CropPickService(*db).varietiesOf(cropId); });
}

QFuture<Result<std::optional<Variety>>> PlantsApi::defaultVariety(QString cropId) const {
    return onData([db = m_db, cropId] { return CropPickService(*db).defaultVariety(cropId); });
}

QFuture<Result<std::optional<PerformanceRating>>> PlantsApi::lastRating(QString varietyId) const {
    return onData([db = m_db, varietyId] { return CropPickService(*db).lastRating(varietyId); });
}

QFuture<Result<TypedVarietyMatch>> PlantsApi::matchTypedVariety(QString cropId, QString typedName) const {
    return onData(
        [db = m_db, cropId, typedName] { return CropPickService(*db).matchTypedVariety(cropId, typedName); });
}

QFuture<Result<UserCropAdded>> PlantsApi::addUserCrop(NewUserCrop crop) const {
    return onData([db = m_db, crop = std::move(crop)] { return CropPickService(*db).addUserCrop(crop); });
}

QFuture<Result<UserCropAdded>> PlantsApi::takeIdentifiedCrop(QString scientificName,
                                                             std::optional<QString> commonName) const {
    return onData([db = m_db, scientificName, commonName] {
        // Read afresh, so a list still loading never makes a duplicate crop.
        if (auto crop = findIdentifiedCrop(CropPickService(*db).allCrops(), scientificName, commonName))
            return UserCropAdded{.crop = std::move(crop)};
        return CropPickService(*db).addIdentifiedCrop(scientificName, commonName);
    });
}

QFuture<Result<AddPlantingResult>> PlantsApi::addPlanting(NewPlanting form) const {
    return onData([db = m_db, form = std::move(form)] { return AddPlantingService(*db).save(form); });
}

QFuture<Result<void>> PlantsApi::classifyNativeLater(QString plantingId) const {
    return onWorker([path = m_db->path(), plantingId] {
        GardenDatabase own(path);
        classifyPlantingNativeNow(own, plantingId);
    });
}

QFuture<Result<void>> PlantsApi::fillVarietyZonesLater(QString varietyId) const {
    return onWorker([path = m_db->path(), varietyId] {
        ApiKeyStorage keys;
        const auto flora = keys.read(ApiProvider::floraapi);
        const auto perenual = keys.read(ApiProvider::perenual);
        GardenDatabase own(path);
        fillVarietyZonesAfterSave(own, varietyId, flora, perenual);
    });
}

QFuture<Result<EditOutcome>> PlantsApi::saveEdit(PlantingListItem original, PlantingEdit edit) const {
    return onData([db = m_db, original = std::move(original), edit = std::move(edit)] {
        return savePlantingEdit(*db, original, edit);
    });
}

// ---- iNaturalist observations

QFuture<Result<std::vector<PlantingCandidate>>> PlantsApi::candidates() const {
    return onData([db = m_db] { return CandidatePlantingService(*db).candidates(); });
}

QFuture<Result<std::vector<Planting>>> PlantsApi::openPlantingsOf(QString cropId) const {
    return onData([db = m_db, cropId] { return CandidatePlantingService(*db).openPlantingsOf(cropId); });
}

QFuture<Result<AddedObservation>> PlantsApi::addCandidate(PlantingCandidate candidate, QString note) const {
    return onData([db = m_db, candidate = std::move(candidate), note] {
        AddedObservation result;
        result.added = CandidatePlantingService(*db).add(
            candidate, [note](const InatObservation&) { return note; },
            [](const QDateTime& t) { return dateOnly(t); });
        // Stored: a failed read-back only skips opening the edit page.
        try {
            if (result.added)
                result.item = PlantingQueries(*db).plantingById(result.added->plantingId);
        } catch (...) {
        }
        return result;
    });
}

QFuture<Result<void>> PlantsApi::skipCandidate(QString observationId) const {
    return onData([db = m_db, observationId] { CandidatePlantingService(*db).skip(observationId); });
}

// ---- one planting's changes

QFuture<Result<void>> PlantsApi::setPlots(QString plantingId, QStringList plotIds) const {
    return onData(
        [db = m_db, plantingId, plotIds] { plantingMutatorOver(*db).setPlots(plantingId, plotIds); });
}

QFuture<Result<void>> PlantsApi::archive(QString plantingId) const {
    return onData([db = m_db, plantingId] { plantingMutatorOver(*db).archive(plantingId); });
}

QFuture<Result<void>> PlantsApi::deletePlanned(QString plantingId) const {
    return onData([db = m_db, plantingId] { plantingMutatorOver(*db).deletePlanned(plantingId); });
}

QFuture<Result<void>> PlantsApi::deletePermanently(QString plantingId) const {
    return onData([db = m_db, plantingId] { plantingMutatorOver(*db).deletePlantingPermanent(plantingId); });
}

QFuture<Result<void>> PlantsApi::setSuccessionEnabled(QString cropId, bool enabled) const {
    return onData(
        [db = m_db, cropId, enabled] { plantingMutatorOver(*db).setSuccessionEnabled(cropId, enabled); });
}

QFuture<Result<void>> PlantsApi::setGrowingMedium(QString plantingId,
                                                  std::optional<GrowingMedium> medium) const {
    return onData(
        [db = m_db, plantingId, medium] { plantingMutatorOver(*db).setGrowingMedium(plantingId, medium); });
}

QFuture<Result<void>> PlantsApi::setGrowEnvironment(QString plantingId,
                                                    std::optional<GrowEnvironment> environment) const {
    return onData([db = m_db, plantingId, environment] {
        plantingMutatorOver(*db).setGrowEnvironment(plantingId, environment);
    });
}

QFuture<Result<void>> PlantsApi::setNative(QString plantingId, std::optional<bool> isNative) const {
    return onData(
        [db = m_db, plantingId, isNative] { plantingMutatorOver(*db).setNative(plantingId, isNative); });
}

QFuture<Result<void>> PlantsApi::setPerformance(QString plantingId,
                                                std::optional<PerformanceRating> rating) const {
    return onData(
        [db = m_db, plantingId, rating] { plantingMutatorOver(*db).setPerformance(plantingId, rating); });
}

QFuture<Result<void>> PlantsApi::setYearRating(QString plantingId,
                                               std::optional<PerformanceRating> rating) const {
    return onData(
        [db = m_db, plantingId, rating] { plantingMutatorOver(*db).setYearRating(plantingId, rating); });
}

QFuture<Result<void>> PlantsApi::setFeedingStageOverride(QString plantingId, std::optional<int> stage) const {
    return onData([db = m_db, plantingId, stage] {
        plantingMutatorOver(*db).setFeedingStageOverride(plantingId, stage);
    });
}

QFuture<Result<void>> PlantsApi::markSown(QString plantingId) const {
    return onData([db = m_db, plantingId] { plantingMutatorOver(*db).markSown(plantingId); });
}

QFuture<Result<void>> PlantsApi::setArchivedReason(QString plantingId, ArchivedReason reason) const {
    return onData(
        [db = m_db, plantingId, reason] { plantingMutatorOver(*db).setArchivedReason(plantingId, reason); });
}

QFuture<Result<void>> PlantsApi::restore(QString plantingId) const {
    return onData([db = m_db, plantingId] { plantingMutatorOver(*db).restore(plantingId); });
}

// ---- plots

QFuture<Result<QString>> PlantsApi::createPlot(NewPlot plot) const {
    return onData([db = m_db, plot = std::move(plot)] {
        PlotMutator mutator = plotMutatorOver(*db);
        const QString name = plot.name ? mutator.checkedName(plot.propertyId, *plot.name)
                                       : mutator.nextDefaultName(plot.propertyId, plot.kind, plot.medium);
        return mutator.create(name, plot.propertyId, plot.kind, plot.medium, plot.centerLat, plot.centerLng,
                              plot.widthFt, plot.lengthFt, plot.areaSqftOverride);
    });
}

QFuture<Result<void>> PlantsApi::renamePlot(QString plotId, QString name) const {
    return onData([db = m_db, plotId, name] {
        PlotMutator mutator = plotMutatorOver(*db);
        const QString propertyId = mutator.propertyOf(plotId);
        if (propertyId.isEmpty())
            return;
        mutator.rename(plotId, mutator.checkedName(propertyId, name, plotId));
    });
}

QFuture<Result<void>> PlantsApi::deletePlot(QString plotId) const {
    return onData([db = m_db, plotId] { plotMutatorOver(*db).deletePlot(plotId); });
}

QFuture<Result<std::vector<Crop>>> PlantsApi::allCrops() const {
    return onData([db = m_db] { return CropPickService(*db).allCrops(); });
}

QFuture<Result<QString>> PlantsApi::nextPlotName(QString propertyId, ZoneKind kind,
                                                 GrowingMedium medium) const {
    return onData([db = m_db, propertyId, kind, medium] {
        return PlotMutator(*db).nextDefaultName(propertyId, kind, medium);
    });
}

QFuture<Result<void>> PlantsApi::resizePlot(QString plotId, std::optional<double> widthFt,
                                            std::optional<double> lengthFt,
                                            std::optional<double> areaSqftOverride) const {
    return onData([db = m_db, plotId, widthFt, lengthFt, areaSqftOverride] {
        PlotMutator(*db).updateDimensions(plotId, widthFt, lengthFt, areaSqftOverride);
    });
}

QFuture<Result<void>> PlantsApi::setPlotLocation(QString plotId, std::optional<double> latitude,
                                                 std::optional<double> longitude) const {
    return onData([db = m_db, plotId, latitude, longitude] {
        PlotMutator(*db).setLocation(plotId, latitude, longitude);
    });
}

QFuture<Result<void>> PlantsApi::setPlotOverrides(QString plotId, PlotOverrides overrides) const {
    return onData([db = m_db, plotId, overrides] { PlotMutator(*db).updateOverrides(plotId, overrides); });
}

QFuture<Result<PropertyMoveOutcome>> PlantsApi::movePlanting(QString plantingId,
                                                             QString targetPropertyId) const {
    return onData([db = m_db, plantingId, targetPropertyId] {
        return PropertyTransferService(*db).movePlanting(plantingId, targetPropertyId);
    });
}

QFuture<Result<PropertyMoveOutcome>> PlantsApi::movePlot(QString plotId, QString targetPropertyId) const {
    return onData([db = m_db, plotId, targetPropertyId] {
        return PropertyTransferService(*db).movePlot(plotId, targetPropertyId);
    });
}

} // namespace vd
