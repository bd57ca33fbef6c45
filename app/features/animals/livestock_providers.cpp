#include "features/animals/livestock_providers.h"

#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

namespace {

const LivestockApi& livestockApiOf(Ref& ref) {
    return *ref.watch(faceProvider<LivestockApi>());
}

template <class T>
Family<StreamProvider<T>, QString>
livestockFamily(const char* name, std::shared_ptr<QueryStream<T>> (LivestockApi::*watch)(QString) const) {
    return Family<StreamProvider<T>, QString>(
        QString::fromLatin1(name),
        [watch](Ref& ref, const QString& id) { return (livestockApiOf(ref).*watch)(id); });
}

Family<StreamProvider<std::vector<LivestockEvent>>, QString> livestockEventsFamily(const char* name,
                                                                                   int limit) {
    return Family<StreamProvider<std::vector<LivestockEvent>>, QString>(
        QString::fromLatin1(name),
        [limit](Ref& ref, const QString& id) { return livestockApiOf(ref).watchEvents(id, limit); });
}

} // namespace

const StreamProvider<std::vector<LivestockData>>
    livestockProvider(QStringLiteral("livestockProvider"),
                      [](Ref& ref) -> std::shared_ptr<QueryStream<std::vector<LivestockData>>> {
                          // A change of place restarts the query; until the place is known the list loads.
                          const auto place = ref.watch(activePropertyIdProvider);
                          if (!place.hasValue())
                              return nullptr;
                          return livestockApiOf(ref).watchActive(place.value());
                      });

const StreamProvider<std::vector<LivestockData>>
    archivedLivestockProvider(QStringLiteral("archivedLivestockProvider"),
                              [](Ref& ref) { return livestockApiOf(ref).watchArchived(); });

const Family<StreamProvider<RowWindow<LivestockData>>, LivestockWindowKey> livestockWindowsProvider(
    QStringLiteral("livestockWindowsProvider"),
    [](Ref& ref, const LivestockWindowKey& key) -> std::shared_ptr<QueryStream<RowWindow<LivestockData>>> {
        LivestockListQuery query{.archived = key.archived, .kind = key.kind};
        if (!key.archived) {
            const auto place = ref.watch(activePropertyIdProvider);
            if (!place.hasValue())
                return nullptr;
            query.propertyId = place.value();
        }
        return livestockApiOf(ref).watchWindows(query, kLivestockWindowRows);
    },
    Lifetime::autoDispose);

namespace {

// The heads of the place's active list, counted by the file.
const StreamProvider<LivestockCounts>
    livestockHeadsProvider(QStringLiteral("livestockHeadsProvider"),
                           [](Ref& ref) -> std::shared_ptr<QueryStream<LivestockCounts>> {
                               const auto place = ref.watch(activePropertyIdProvider);
                               if (!place.hasValue())
                                   return nullptr;
                               return livestockApiOf(ref).watchCountsByKind(place.value());
                           });

} // namespace

const Provider<AsyncValue<LivestockCounts>>
    livestockCountsByKindProvider(QStringLiteral("livestockCountsByKindProvider"), [](Ref& ref) {
        const auto counts = ref.watch(livestockHeadsProvider);
        if (counts.hasError())
            return AsyncValue<LivestockCounts>::error(counts.errorPtr());
        if (counts.isLoading() || !counts.hasValue())
            return AsyncValue<LivestockCounts>::loading();
        return AsyncValue<LivestockCounts>::data(counts.value());
    });

const Family<StreamProvider<std::optional<LivestockData>>, QString> livestockByIdProvider =
    livestockFamily<std::optional<LivestockData>>("livestockByIdProvider", &LivestockApi::watchAnimal);
const Family<StreamProvider<std::vector<LivestockEvent>>, QString> livestockEventsProvider =
    livestockEventsFamily("livestockEventsProvider", 30);
const Family<StreamProvider<std::vector<LivestockEvent>>, QString> allLivestockEventsProvider =
    livestockEventsFamily("allLivestockEventsProvider", -1);
const Family<StreamProvider<std::vector<LivestockEvent>>, QString> livestockWeightHistoryProvider =
    livestockFamily<std::vector<LivestockEvent>>("livestockWeightHistoryProvider",
                                                 &LivestockApi::watchWeightHistory);
const Family<StreamProvider<std::vector<BreedingRecord>>, QString> livestockBreedingRecordsProvider =
    livestockFamily<std::vector<BreedingRecord>>("livestockBreedingRecordsProvider",
                                                 &LivestockApi::watchOpenBreedingRecords);
const Family<StreamProvider<std::vector<LivestockData>>, QString> livestockOffspringProvider =
    livestockFamily<std::vector<LivestockData>>("livestockOffspringProvider", &LivestockApi::watchOffspring);

const Family<StreamProvider<std::vector<HerdEvent>>, LivestockKind> herdEventsProvider(
    QStringLiteral("herdEventsProvider"),
    [](Ref& ref, const LivestockKind& kind) { return livestockApiOf(ref).watchHerdEvents(kind, 10); },
    Lifetime::autoDispose);

} // namespace vd
