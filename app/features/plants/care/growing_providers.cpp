#include "features/plants/care/growing_providers.h"

#include "data/services/hydroponics/public/hydroponics_api.h"
#include "data/services/mushrooms/public/mushrooms_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

const Family<StreamProvider<std::vector<HydroSolutionLog>>, QString> hydroLogsProvider(
    QStringLiteral("hydroLogsProvider"),
    [](Ref& ref, const QString& plantingId) {
        return ref.watch(faceProvider<HydroponicsApi>())->watchSolutionLog(plantingId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::vector<MushroomFlush>>, QString> mushroomFlushesProvider(
    QStringLiteral("mushroomFlushesProvider"),
    [](Ref& ref, const QString& plantingId) {
        return ref.watch(faceProvider<MushroomsApi>())->watchFlushes(plantingId);
    },
    Lifetime::autoDispose);

} // namespace vd
