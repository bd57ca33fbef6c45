#include "features/compost/compost_providers.h"

#include "data/api/apis.h"
#include "data/services/compost/compost_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<std::vector<CompostBin>>
    compostBinsProvider(QStringLiteral("compostBinsProvider"),
                        [](Ref& ref) { return ref.watch(apisProvider)->compost->watchBins(); });

const Family<StreamProvider<std::vector<CompostEvent>>, QString>
    compostEventsProvider(QStringLiteral("compostEventsProvider"), [](Ref& ref, const QString& binId) {
        return ref.watch(apisProvider)->compost->watchEvents(binId);
    });

const Provider<std::optional<Units>>
    compostUnitsProvider(QStringLiteral("compostUnitsProvider"), [](Ref& ref) {
        const auto& loaded = ref.watch(userProfileProvider).valueOrNull();
        return loaded && *loaded ? std::optional<Units>((*loaded)->units) : std::optional<Units>();
    });

} // namespace vd
