#include "features/plants/care/growing_providers.h"

#include "data/api/apis.h"
#include "data/services/hydroponics/hydroponics_api.h"
#include "data/services/mushrooms/mushrooms_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<HydroSolutionLog>>, QString> hydroLogsProvider(
    QStringLiteral("hydroLogsProvider"),
    [](Ref& ref, const QString& plantingId) {
        return ref.watch(apisProvider)->hydroponics->watchSolutionLog(plantingId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<MushroomFlush>>, QString> mushroomFlushesProvider(
    QStringLiteral("mushroomFlushesProvider"),
    [](Ref& ref, const QString& plantingId) {
        return ref.watch(apisProvider)->mushrooms->watchFlushes(plantingId);
    },
    Lifetime::autoDispose);

} // namespace vd
