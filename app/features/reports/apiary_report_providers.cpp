#include "features/reports/apiary_report_providers.h"

#include "data/api/apis.h"
#include "data/services/apiary/apiary_analytics_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/insights_scope.h"

namespace vd {

const FutureProvider<VarroaAnalysisData> varroaAnalysisProvider(
    QStringLiteral("varroaAnalysisProvider"),
    [](Ref& ref) {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        const Apis& apis = *ref.watch(apisProvider);
        // Hives without a position of their own take the northern season.
        return valueOrError(apis.apiaryAnalytics->varroaAnalysis(scope, std::nullopt));
    },
    Lifetime::autoDispose);

} // namespace vd
