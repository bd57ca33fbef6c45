#include "shared/providers/biodiversity_provider.h"

#include "data/services/insights/public/insights_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

const FutureProvider<BiodiversityCardData> biodiversityProvider(
    QStringLiteral("biodiversityProvider"),
    [](Ref& ref) {
        const auto insights = ref.watch(faceProvider<InsightsApi>());
        (void)ref.watch(activePropertyIdProvider);
        ref.subscribeTables(InsightsApi::biodiversityTables());
        return valueOrError(insights->biodiversity());
    },
    Lifetime::autoDispose);

} // namespace vd
