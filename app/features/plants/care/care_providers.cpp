#include "features/plants/care/care_providers.h"

#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/services/care/plant_disease_service.h"
#include "data/services/fertilizer/custom_feeding_service.h"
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
        return DataThread::run([db, plantingId] { return PlantCareQueries(*db).context(plantingId); });
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::vector<SoilTest>>, QString> taggedSoilTestsProvider(
    QStringLiteral("taggedSoilTestsProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return DataThread::run(
            [db, plantingId] { return PlantCareQueries(*db).taggedSoilTests(plantingId); });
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
        return DataThread::run(
            [db, plantingId, list] { return PlantCareQueries(*db).recommendation(plantingId, list); });
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<PlantingFertigation>>, QString> fertigationForPlantingProvider(
    QStringLiteral("fertigationForPlantingProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return DataThread::run(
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

const Family<StreamProvider<std::optional<CustomFeedingProgram>>, QString> customProgramProvider(
    QStringLiteral("customProgramProvider"),
    [](Ref& ref, const QString& cropId) {
        auto db = ref.watch(databaseProvider);
        return CustomFeedingService::watchForCrop(*db, cropId);
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<FeedingTimelineData>>, QString> feedingTimelineProvider(
    QStringLiteral("feedingTimelineProvider"),
    [](Ref& ref, const QString& plantingId) -> QFuture<std::optional<FeedingTimelineData>> {
        using Result = std::optional<FeedingTimelineData>;
        auto db = ref.watch(databaseProvider);
        // Only watched: a feeding logged or deleted re-runs the timeline (its mismatch warning).
        ref.watch(fertSeasonSummaryProvider({std::nullopt, plantingId, EntityType::planting}));
        const auto& context = ref.watch(plantingCareContextProvider(plantingId));
        if (context.hasError() && !context.isLoading())
            std::rethrow_exception(context.errorPtr());
        if (!context.hasValue())
            return pendingFuture<Result>();
        if (!context.value().complete())
            return readyFuture([] { return Result(); });
        const auto& custom = ref.watch(customProgramProvider(context.value().crop->id));
        if (custom.hasError() && !custom.isLoading())
            std::rethrow_exception(custom.errorPtr());
        if (!custom.hasValue())
            return pendingFuture<Result>();
        const auto& tests = ref.watch(taggedSoilTestsProvider(plantingId));
        if (tests.isLoading() && !tests.hasValue())
            return pendingFuture<Result>();
        // Unreadable tests only cost the soil note.
        const auto tagged = tests.hasValue() && !tests.hasError() ? tests.value() : std::vector<SoilTest>{};
        const auto program = custom.value();
        return DataThread::run([db, plantingId, program, tagged] {
            return FeedingTimelineQueries(*db).forPlanting(plantingId, program, tagged);
        });
    },
    Lifetime::autoDispose);

} // namespace vd
