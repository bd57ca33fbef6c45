#include "features/apiary/swarm_providers.h"

#include "data/api/apis.h"
#include "data/services/apiary/inspections_api.h"
#include "data/services/apiary/queens_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<PostSwarmContext>, QString> postSwarmContextProvider(
    QStringLiteral("postSwarmContextProvider"),
    [](Ref& ref, const QString& hiveId) {
        return ref.watch(apisProvider)->inspections->watchPostSwarmContext(hiveId);
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::optional<PendingSwarm>>, QString> pendingSwarmProvider(
    QStringLiteral("pendingSwarmProvider"),
    [](Ref& ref, const QString& hiveId) {
        return ref.watch(apisProvider)->queens->watchPendingSwarm(hiveId);
    },
    Lifetime::autoDispose);

} // namespace vd
