#include "features/plants/care/growing_providers.h"

#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<HydroSolutionLog>>, QString> hydroLogsProvider(
    QStringLiteral("hydroLogsProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return HydroService(*db).watchLogs(plantingId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<MushroomFlush>>, QString> mushroomFlushesProvider(
    QStringLiteral("mushroomFlushesProvider"),
    [](Ref& ref, const QString& plantingId) {
        auto db = ref.watch(databaseProvider);
        return MushroomService(*db).watchFlushes(plantingId);
    },
    Lifetime::autoDispose);

} // namespace vd
