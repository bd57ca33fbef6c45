#include "features/plants/plant_providers.h"

#include "data/services/plants/public/plants_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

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
        state.throwFailure();
    return state.value();
}

template <class T> QFuture<T> pendingPlantFuture() {
    QFutureInterface<T> promise;
    promise.reportStarted();
    return promise.future();
}

} // namespace

const StreamProvider<std::vector<Zone>> allPlotsProvider(QStringLiteral("allPlotsProvider"), [](Ref& ref) {
    auto plants = ref.watch(faceProvider<PlantsApi>());
    const auto propertyId = resolvedPropertyId(ref);
    if (!propertyId)
        return std::shared_ptr<QueryStream<std::vector<Zone>>>();
    return plants->watchPlots(*propertyId);
});

const StreamProvider<std::vector<PlantingListItem>>
    activePlantingsProvider(QStringLiteral("activePlantingsProvider"), [](Ref& ref) {
        auto plants = ref.watch(faceProvider<PlantsApi>());
        const auto propertyId = resolvedPropertyId(ref);
        if (!propertyId)
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        return plants->watchActivePlantings(*propertyId);
    });

const Family<StreamProvider<PlantListOutline>, PlantListOutlineKey> plantListOutlineProvider(
    QStringLiteral("plantListOutlineProvider"),
    [](Ref& ref, const PlantListOutlineKey& key) {
        auto plants = ref.watch(faceProvider<PlantsApi>());
        const auto propertyId = resolvedPropertyId(ref);
        if (!propertyId)
            return std::shared_ptr<QueryStream<PlantListOutline>>();
        return plants->watchPlantListOutline(*propertyId, key.filters, key.windows);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<PlantingListItem>>, PlantListWindowKey> plantListWindowProvider(
    QStringLiteral("plantListWindowProvider"),
    [](Ref& ref, const PlantListWindowKey& key) {
        auto plants = ref.watch(faceProvider<PlantsApi>());
        const auto propertyId = resolvedPropertyId(ref);
        if (!propertyId)
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        return plants->watchPlantListWindow(*propertyId, key.filters, key.groups);
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<int>> plantingStartYearsProvider(
    QStringLiteral("plantingStartYearsProvider"),
    [](Ref& ref) {
        auto plants = ref.watch(faceProvider<PlantsApi>());
        const auto propertyId = resolvedPropertyId(ref);
        if (!propertyId)
            return std::shared_ptr<QueryStream<std::vector<int>>>();
        return plants->watchPlantingStartYears(*propertyId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::optional<PlantingListItem>>, QString>
    plantingByIdProvider(QStringLiteral("plantingByIdProvider"), [](Ref& ref, const QString& plantingId) {
        return ref.watch(faceProvider<PlantsApi>())->watchPlanting(plantingId);
    });

const FutureProvider<std::optional<SeasonModel>>
    activeSeasonModelProvider(QStringLiteral("activeSeasonModelProvider"), [](Ref& ref) {
        auto plants = ref.watch(faceProvider<PlantsApi>());
        if (!resolvedPropertyId(ref))
            return pendingPlantFuture<std::optional<SeasonModel>>();
        return valueOrError(plants->seasonModel());
    });

const Family<StreamProvider<std::vector<PlantingLossEvent>>, QString>
    lossesForPlantingProvider(QStringLiteral("lossesForPlantingProvider"),
                              [](Ref& ref, const QString& plantingId) {
                                  return ref.watch(faceProvider<PlantsApi>())->watchLosses(plantingId);
                              });

const Family<StreamProvider<std::vector<Planting>>, QString>
    plantingsByCropProvider(QStringLiteral("plantingsByCropProvider"), [](Ref& ref, const QString& cropId) {
        return ref.watch(faceProvider<PlantsApi>())->watchPlantingsOfCrop(cropId);
    });

const Family<StreamProvider<std::vector<Zone>>, QString> plotsForPlantingProvider(
    QStringLiteral("plotsForPlantingProvider"), [](Ref& ref, const QString& plantingId) {
        return ref.watch(faceProvider<PlantsApi>())->watchPlotsOfPlanting(plantingId);
    });

const StreamProvider<PlantingRowBreakdowns>
    plantingRowBreakdownsProvider(QStringLiteral("plantingRowBreakdownsProvider"), [](Ref& ref) {
        return ref.watch(faceProvider<PlantsApi>())->watchRowBreakdowns();
    });

const Family<StreamProvider<std::vector<PlantingListItem>>, QString>
    plantingsForPlotProvider(QStringLiteral("plantingsForPlotProvider"), [](Ref& ref, const QString& plotId) {
        auto plants = ref.watch(faceProvider<PlantsApi>());
        const auto& breakdowns = ref.watch(plantingRowBreakdownsProvider);
        if (!breakdowns.hasValue()) {
            if (breakdowns.hasError())
                breakdowns.throwFailure();
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        }
        return plants->watchPlantingsOfPlot(plotId, breakdowns.value());
    });

} // namespace vd
