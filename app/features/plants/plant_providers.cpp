#include "features/plants/plant_providers.h"

#include "data/db/data_thread.h"
#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/services/photos/photo_service.h"
#include "data/services/plants/planting_queries.h"
#include "shared/providers/app_providers.h"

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

template <class T>
std::shared_ptr<QueryStream<T>> watchQuery(const std::shared_ptr<GardenDatabase>& db,
                                           const QSet<QString>& tables,
                                           std::function<T(PlantingQueries&)> query) {
    return db->watch<T>(tables, [db, query] {
        PlantingQueries queries(*db);
        return query(queries);
    });
}

const QSet<QString> kPlantingJoinTables{QStringLiteral("plantings"), QStringLiteral("varieties"),
                                        QStringLiteral("crops")};
const QSet<QString> kPlotLinkTables{QStringLiteral("planting_zones"), QStringLiteral("zones")};

// The active place's plantings through one of the list queries; none without a place.
std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>
placePlantings(Ref& ref,
               std::vector<PlantingListItem> (PlantingQueries::*query)(const std::optional<QString>&)) {
    auto db = ref.watch(databaseProvider);
    const auto propertyId = resolvedPropertyId(ref);
    if (!propertyId)
        return {};
    return watchQuery<std::vector<PlantingListItem>>(
        db, PlantingQueries::plantingListTables(),
        [id = *propertyId, query](PlantingQueries& q) { return (q.*query)(id); });
}

} // namespace

const StreamProvider<std::vector<Zone>> allPlotsProvider(QStringLiteral("allPlotsProvider"), [](Ref& ref) {
    auto db = ref.watch(databaseProvider);
    const auto propertyId = resolvedPropertyId(ref);
    if (!propertyId)
        return std::shared_ptr<QueryStream<std::vector<Zone>>>();
    return watchQuery<std::vector<Zone>>(db, PlantingQueries::plotListTables(),
                                         [id = *propertyId](PlantingQueries& q) { return q.allPlots(id); });
});

const StreamProvider<std::vector<PlantingListItem>>
    activePlantingsProvider(QStringLiteral("activePlantingsProvider"),
                            [](Ref& ref) { return placePlantings(ref, &PlantingQueries::activePlantings); });

const StreamProvider<std::vector<PlantingListItem>>
    allPlantingsProvider(QStringLiteral("allPlantingsProvider"),
                         [](Ref& ref) { return placePlantings(ref, &PlantingQueries::allPlantings); });

const Family<StreamProvider<std::optional<PlantingListItem>>, QString>
    plantingByIdProvider(QStringLiteral("plantingByIdProvider"), [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return watchQuery<std::optional<PlantingListItem>>(
            db, PlantingQueries::plantingListTables(),
            [plantingId](PlantingQueries& q) { return q.plantingById(plantingId); });
    });

const FutureProvider<std::optional<SeasonModel>>
    activeSeasonModelProvider(QStringLiteral("activeSeasonModelProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        if (!resolvedPropertyId(ref))
            return pendingPlantFuture<std::optional<SeasonModel>>();
        return DataThread::run([db] { return PlantingQueries(*db).activeSeasonModel(); });
    });

const Family<StreamProvider<std::vector<PlantingLossEvent>>, QString> lossesForPlantingProvider(
    QStringLiteral("lossesForPlantingProvider"), [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return watchQuery<std::vector<PlantingLossEvent>>(
            db, {QStringLiteral("planting_loss_events")},
            [plantingId](PlantingQueries& q) { return q.lossesForPlanting(plantingId); });
    });

const Family<StreamProvider<std::vector<Planting>>, QString>
    plantingsByCropProvider(QStringLiteral("plantingsByCropProvider"), [](Ref& ref, const QString& cropId) {
        auto db = ref.watch(databaseProvider);
        return watchQuery<std::vector<Planting>>(
            db, {QStringLiteral("plantings"), QStringLiteral("varieties")},
            [cropId](PlantingQueries& q) { return q.plantingsByCrop(cropId); });
    });

const Family<StreamProvider<std::vector<Zone>>, QString> plotsForPlantingProvider(
    QStringLiteral("plotsForPlantingProvider"), [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return watchQuery<std::vector<Zone>>(
            db, kPlotLinkTables, [plantingId](PlantingQueries& q) { return q.plotsForPlanting(plantingId); });
    });

const StreamProvider<PlantingRowBreakdowns>
    plantingRowBreakdownsProvider(QStringLiteral("plantingRowBreakdownsProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return watchQuery<PlantingRowBreakdowns>(
            db, {QStringLiteral("planting_rows")},
            [](PlantingQueries& q) { return q.plantingRowBreakdowns(); });
    });

const Family<StreamProvider<std::vector<PlantingListItem>>, QString>
    plantingsForPlotProvider(QStringLiteral("plantingsForPlotProvider"), [](Ref& ref, const QString& plotId) {
        auto db = ref.watch(databaseProvider);
        const auto& breakdowns = ref.watch(plantingRowBreakdownsProvider);
        if (!breakdowns.hasValue()) {
            if (breakdowns.hasError())
                std::rethrow_exception(breakdowns.errorPtr());
            return std::shared_ptr<QueryStream<std::vector<PlantingListItem>>>();
        }
        QSet<QString> tables = kPlantingJoinTables;
        tables.insert(QStringLiteral("planting_zones"));
        return watchQuery<std::vector<PlantingListItem>>(
            db, tables, [plotId, rows = breakdowns.value()](PlantingQueries& q) {
                return q.plantingsForPlot(plotId, rows);
            });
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
