#include "features/plants/care/care_providers.h"

#include "data/services/care/public/care_api.h"
#include "data/services/fertilizer/public/fertilizer_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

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
        return valueOrError(ref.watch(faceProvider<CareApi>())->careContext(plantingId));
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::vector<SoilTest>>, QString> taggedSoilTestsProvider(
    QStringLiteral("taggedSoilTestsProvider"),
    [](Ref& ref, const QString& plantingId) {
        return valueOrError(ref.watch(faceProvider<CareApi>())->taggedSoilTests(plantingId));
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<FertilizerRecommendation>>, QString> fertilizerRecProvider(
    QStringLiteral("fertilizerRecProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto care = ref.watch(faceProvider<CareApi>());
        const auto& tests = ref.watch(taggedSoilTestsProvider(plantingId));
        if (tests.hasError() && !tests.isLoading())
            tests.throwFailure();
        if (!tests.hasValue())
            return pendingFuture<std::optional<FertilizerRecommendation>>();
        const auto list = tests.value();
        return valueOrError(care->fertilizerAdvice(plantingId, list));
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<PlantingFertigation>>, QString> fertigationForPlantingProvider(
    QStringLiteral("fertigationForPlantingProvider"),
    [](Ref& ref, const QString& plantingId) {
        return valueOrError(ref.watch(faceProvider<FertilizerApi>())->fertigationFor(plantingId));
    },
    Lifetime::autoDispose);

const StreamProvider<std::vector<FertilizerProduct>> fertilizerProductsProvider(
    QStringLiteral("fertilizerProductsProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<FertilizerApi>())->watchProducts(); },
    Lifetime::autoDispose);

const Family<StreamProvider<FertSeasonSummary>, FertSeasonKey> fertSeasonSummaryProvider(
    QStringLiteral("fertSeasonSummaryProvider"),
    [](Ref& ref, const FertSeasonKey& key) {
        return ref.watch(faceProvider<FertilizerApi>())->watchSeasonSummary(key.areaSqft, key.id, key.type);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<FertilizerApplication>>, FertHistoryKey> fertilizerHistoryProvider(
    QStringLiteral("fertilizerHistoryProvider"),
    [](Ref& ref, const FertHistoryKey& key) {
        return ref.watch(faceProvider<FertilizerApi>())->watchApplications(key.id, key.type);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<PlantDisease>>, QString> activeDiseasesProvider(
    QStringLiteral("activeDiseasesProvider"),
    [](Ref& ref, const QString& plantingId) {
        return ref.watch(faceProvider<CareApi>())->watchActiveDiseases(plantingId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<PlantDisease>>, QString> pastDiseasesProvider(
    QStringLiteral("pastDiseasesProvider"),
    [](Ref& ref, const QString& plantingId) {
        return ref.watch(faceProvider<CareApi>())->watchPastDiseases(plantingId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::optional<CustomFeedingProgram>>, QString> customProgramProvider(
    QStringLiteral("customProgramProvider"),
    [](Ref& ref, const QString& cropId) {
        return ref.watch(faceProvider<FertilizerApi>())->watchCustomProgram(cropId);
    },
    Lifetime::autoDispose);

const Family<FutureProvider<std::optional<FeedingTimelineData>>, QString> feedingTimelineProvider(
    QStringLiteral("feedingTimelineProvider"),
    [](Ref& ref, const QString& plantingId) -> QFuture<std::optional<FeedingTimelineData>> {
        using Timeline = std::optional<FeedingTimelineData>;
        auto fertilizer = ref.watch(faceProvider<FertilizerApi>());
        // Only watched: a feeding logged or deleted re-runs the timeline (its mismatch warning).
        ref.watch(fertSeasonSummaryProvider({std::nullopt, plantingId, EntityType::planting}));
        const auto& context = ref.watch(plantingCareContextProvider(plantingId));
        if (context.hasError() && !context.isLoading())
            context.throwFailure();
        if (!context.hasValue())
            return pendingFuture<Timeline>();
        if (!context.value().complete())
            return readyFuture([] { return Timeline(); });
        const auto& custom = ref.watch(customProgramProvider(context.value().crop->id));
        if (custom.hasError() && !custom.isLoading())
            custom.throwFailure();
        if (!custom.hasValue())
            return pendingFuture<Timeline>();
        const auto& tests = ref.watch(taggedSoilTestsProvider(plantingId));
        if (tests.isLoading() && !tests.hasValue())
            return pendingFuture<Timeline>();
        // Unreadable tests only cost the soil note.
        const auto tagged = tests.hasValue() && !tests.hasError() ? tests.value() : std::vector<SoilTest>{};
        const auto program = custom.value();
        return valueOrError(fertilizer->feedingTimeline(plantingId, program, tagged));
    },
    Lifetime::autoDispose);

} // namespace vd
