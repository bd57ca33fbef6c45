#include "features/plants/care/care_providers.h"

#include "data/db/garden_database.h"
#include "data/services/care/plant_disease_service.h"
#include "shared/providers/app_providers.h"

#include <QFutureInterface>

namespace vd {

namespace {

template <class T> QFuture<T> pendingFuture() {
    QFutureInterface<T> promise;
    promise.reportStarted();
    return promise.future();
}

} // namespace

const Family<FutureProvider<PlantingCropContext>, QString> plantingCareContextProvider(
    QStringLiteral("plantingCareContextProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return readyFuture([db, plantingId] { return PlantCareQueries(*db).context(plantingId); });
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::vector<SoilTest>>, QString> taggedSoilTestsProvider(
    QStringLiteral("taggedSoilTestsProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return readyFuture([db, plantingId] { return PlantCareQueries(*db).taggedSoilTests(plantingId); });
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<FertilizerRecommendation>>, QString> fertilizerRecProvider(
    QStringLiteral("fertilizerRecProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        const auto& tests = ref.watch(taggedSoilTestsProvider(plantingId));
        if (tests.hasError() && !tests.isLoading())
            std::rethrow_exception(tests.errorPtr());
        if (!tests.hasValue())
            return pendingFuture<std::optional<FertilizerRecommendation>>();
        const auto list = tests.value();
        return readyFuture(
            [db, plantingId, list] { return PlantCareQueries(*db).recommendation(plantingId, list); });
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<PlantingFertigation>>, QString> fertigationForPlantingProvider(
    QStringLiteral("fertigationForPlantingProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return readyFuture(
            [db, plantingId] { return PlantingFertigationQueries(*db).forPlanting(plantingId); });
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<FertilizerProduct>> fertilizerProductsProvider(
    QStringLiteral("fertilizerProductsProvider"),
    [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<FertilizerProduct>>(
            {QStringLiteral("fertilizer_products")},
            std::function<std::vector<FertilizerProduct>(GardenDatabase&)>(
                [](GardenDatabase& own) { return FertilizerLogQueries(own).products(); }));
    },
    Lifetime::autoDispose);

const Family<StreamProvider<FertSeasonSummary>, FertSeasonKey> fertSeasonSummaryProvider(
    QStringLiteral("fertSeasonSummaryProvider"),
    [](Ref& ref, const FertSeasonKey& key) {
        auto db = ref.watch(databaseProvider);
        return db->watch<FertSeasonSummary>(
            {QStringLiteral("fertilizer_applications"), QStringLiteral("fertigation_events"),
             QStringLiteral("fertigation_setups")},
            std::function<FertSeasonSummary(GardenDatabase&)>([key](GardenDatabase& own) {
                return FertilizerLogQueries(own).seasonSummary(key.areaSqft, key.id, key.type);
            }));
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<FertilizerApplication>>, FertHistoryKey> fertilizerHistoryProvider(
    QStringLiteral("fertilizerHistoryProvider"),
    [](Ref& ref, const FertHistoryKey& key) {
        auto db = ref.watch(databaseProvider);
        return FertilizerLogQueries::watchApplicationsForTarget(*db, key.id, key.type);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<PlantDisease>>, QString> activeDiseasesProvider(
    QStringLiteral("activeDiseasesProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return PlantDiseaseService::watchActive(*db, plantingId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<PlantDisease>>, QString> pastDiseasesProvider(
    QStringLiteral("pastDiseasesProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return PlantDiseaseService::watchPast(*db, plantingId);
    },
    Lifetime::autoDispose);

} // namespace vd
