/*
 * Serves the compost data through CompostApi: the bin list and one bin's events as streams, and
 * the units taken from the user profile.
 */
#include "features/compost/compost_providers.h"

#include "data/services/compost/public/compost_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

const StreamProvider<std::vector<CompostBin>>
    compostBinsProvider(QStringLiteral("compostBinsProvider"),
                        [](Ref& ref) { return ref.watch(faceProvider<CompostApi>())->watchBins(); });

const Family<StreamProvider<std::vector<CompostEvent>>, QString>
    compostEventsProvider(QStringLiteral("compostEventsProvider"), [](Ref& ref, const QString& binId) {
        return ref.watch(faceProvider<CompostApi>())->watchEvents(binId);
    });

const Provider<std::optional<Units>>
    compostUnitsProvider(QStringLiteral("compostUnitsProvider"), [](Ref& ref) {
        // Two levels must both be filled: a profile still loading and a loaded but absent profile
        // both give no units.
        const auto& loaded = ref.watch(userProfileProvider).valueOrNull();
        return loaded && *loaded ? std::optional<Units>((*loaded)->units) : std::optional<Units>();
    });

} // namespace vd
