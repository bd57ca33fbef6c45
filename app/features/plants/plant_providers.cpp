#include "features/plants/plant_providers.h"

#include "data/api/apis.h"
#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/services/photos/photo_service.h"
#include "data/services/plants/plants_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/database_provider.h"

#include <QFutureInterface>

namespace vd {

namespace {

// The active property id once resolved; none while it is loading. A failure becomes this
// provider's failure.
std::optional<std::optional<QString>> resolvedPropertyId(Ref& ref) {
    const auto& state = ref.watch(activePropertyIdProvider);
    if (state.isLoading())
        return std::nullopt;
    if (state.hasError())
        std::rethrow_exception(state.errorPtr());
    return state.value();
}

template <class T> QFuture<T> pendingPlantFuture() {
    QFutureInterface<T> promise;
    promise.reportStarted();
    return promise.future();
}

} // namespace

const StreamProvider<std::vector<Zone>> allPlotsProvider(QStringLiteral("allPlotsProvider"), [](Ref& ref) {
    auto apis = ref.watch(apisProvider);
    const auto propertyId = resolvedPropertyId(ref);
    if (!propertyId)
        return std::shared_ptr<QueryStream<std::vector<Zone>>>();
    return apis->plants->watchPlots(*propertyId);
});

const StreamProvider<std::vector<PlantingListItem>>
    activePlantingsProvider(QStringLiteral("activePlantingsProvider"), [](Ref& ref) {
        auto apis = ref.watch(apisProvider);
        const auto propertyId = resolvedPropertyId(ref);
        if (!propertyId)
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        return apis->plants->watchActivePlantings(*propertyId);
    });

const StreamProvider<std::vector<PlantingListItem>>
    allPlantingsProvider(QStringLiteral("allPlantingsProvider"), [](Ref& ref) {
        auto apis = ref.watch(apisProvider);
        const auto propertyId = resolvedPropertyId(ref);
        if (!propertyId)
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        return apis->plants->watchAllPlantings(*propertyId);
    });

const Family<StreamProvider<std::optional<PlantingListItem>>, QString>
    plantingByIdProvider(QStringLiteral("plantingByIdProvider"), [](Ref& ref, const QString& plantingId) {
        return ref.watch(apisProvider)->plants->watchPlanting(plantingId);
    });

const FutureProvider<std::optional<SeasonModel>>
    activeSeasonModelProvider(QStringLiteral("activeSeasonModelProvider"), [](Ref& ref) {
        auto apis = ref.watch(apisProvider);
        if (!resolvedPropertyId(ref))
            return pendingPlantFuture<std::optional<SeasonModel>>();
        return valueOrError(apis->plants->seasonModel());
    });

const Family<StreamProvider<std::vector<PlantingLossEvent>>, QString>
    lossesForPlantingProvider(QStringLiteral("lossesForPlantingProvider"),
                              [](Ref& ref, const QString& plantingId) {
                                  return ref.watch(apisProvider)->plants->watchLosses(plantingId);
                              });

const Family<StreamProvider<std::vector<Planting>>, QString>
    plantingsByCropProvider(QStringLiteral("plantingsByCropProvider"), [](Ref& ref, const QString& cropId) {
        return ref.watch(apisProvider)->plants->watchPlantingsOfCrop(cropId);
    });

const Family<StreamProvider<std::vector<Zone>>, QString>
    plotsForPlantingProvider(QStringLiteral("plotsForPlantingProvider"),
                             [](Ref& ref, const QString& plantingId) {
                                 return ref.watch(apisProvider)->plants->watchPlotsOfPlanting(plantingId);
                             });

const StreamProvider<PlantingRowBreakdowns>
    plantingRowBreakdownsProvider(QStringLiteral("plantingRowBreakdownsProvider"), [](Ref& ref) {
        return ref.watch(apisProvider)->plants->watchRowBreakdowns();
    });

const Family<StreamProvider<std::vector<PlantingListItem>>, QString>
    plantingsForPlotProvider(QStringLiteral("plantingsForPlotProvider"), [](Ref& ref, const QString& plotId) {
        auto apis = ref.watch(apisProvider);
        const auto& breakdowns = ref.watch(plantingRowBreakdownsProvider);
        if (!breakdowns.hasValue()) {
            if (breakdowns.hasError())
                std::rethrow_exception(breakdowns.errorPtr());
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        }
        return apis->plants->watchPlantingsOfPlot(plotId, breakdowns.value());
    });

namespace {
// Removes a deleted record's photos (rows and files); the record is already gone, so a failure
// here is logged rather than reported as a failed delete.
std::function<void(const QString&, EntityType)> photoRemover(std::shared_ptr<GardenDatabase> db) {
    return [db](const QString& targetId, EntityType type) {
        try {
            PhotoService(*db).deleteAllFor(targetId, type);
        } catch (...) {
            CrashLog::instance().log(QStringLiteral("Photo removal"), std::current_exception());
        }
    };
}
} // namespace

// The two mutators stay only for the plot screens that still write through them; the screens on
// the façades write through PlantsApi.
const Provider<std::shared_ptr<PlantingMutator>>
    plantingMutatorProvider(QStringLiteral("plantingMutatorProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        // The mutator keeps the database it writes to alive.
        return std::shared_ptr<PlantingMutator>(new PlantingMutator(*db, photoRemover(db)),
                                                [db](PlantingMutator* m) { delete m; });
    });

const Provider<std::shared_ptr<PlotMutator>>
    plotMutatorProvider(QStringLiteral("plotMutatorProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return std::shared_ptr<PlotMutator>(new PlotMutator(*db, photoRemover(db)),
                                            [db](PlotMutator* m) { delete m; });
    });

} // namespace vd
