#include "shared/providers/biodiversity_provider.h"

#include "data/api/apis.h"
#include "data/services/insights/insights_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"

namespace vd {

const FutureProvider<BiodiversityCardData> biodiversityProvider(
    QStringLiteral("biodiversityProvider"),
    [](Ref& ref) {
        const auto apis = ref.watch(apisProvider);
        (void)ref.watch(activePropertyIdProvider);
        ref.subscribeTables(BiodiversityCardService::tables());
        return valueOrError(apis->insights->biodiversity());
    },
    Lifetime::autoDispose);

} // namespace vd
