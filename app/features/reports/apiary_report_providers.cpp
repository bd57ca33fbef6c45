/*
 * Feeds the report screens from the data APIs: each provider first watches the values its answer
 * depends on, then calls the API it gets through faceProvider. The varroa and apiary reports are
 * futures that pass the API's answer through valueOrError, while the honey report is a family of
 * streams with one member per year.
 */
#include "features/reports/apiary_report_providers.h"

#include "data/services/apiary/public/apiary_analytics_api.h"
#include "data/services/reports/public/reports_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"
#include "shared/providers/insights_scope.h"

namespace vd {

const FutureProvider<VarroaAnalysisData> varroaAnalysisProvider(
    QStringLiteral("varroaAnalysisProvider"),
    [](Ref& ref) {
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        // Hives without a position of their own take the northern season.
        return valueOrError(
            ref.watch(faceProvider<ApiaryAnalyticsApi>())->varroaAnalysis(scope, std::nullopt));
    },
    Lifetime::autoDispose);

const Family<StreamProvider<std::shared_ptr<const HoneyYieldReportData>>, int> honeyYieldReportProvider(
    QStringLiteral("honeyYieldReportProvider"),
    [](Ref& ref,
       const int& year) -> std::shared_ptr<QueryStream<std::shared_ptr<const HoneyYieldReportData>>> {
        const auto profile = ref.watch(userProfileProvider);
        // A null stream while the profile loads for the first time; a reload that still has the
        // old profile goes on with it.
        if (profile.isLoading() && !profile.hasValue())
            return nullptr;
        // Empty when the profile failed or is null; the API is then asked without units.
        const std::optional<Units> units =
            profile.hasValue() && profile.value() ? std::optional(profile.value()->units) : std::nullopt;
        const auto scope = ref.watch(insightsScopePropertyIdProvider);
        return ref.watch(faceProvider<ApiaryAnalyticsApi>())->watchHoneyYield(year, units, scope);
    },
    Lifetime::autoDispose);

const FutureProvider<ApiaryReportData> apiaryReportProvider(
    QStringLiteral("apiaryReportProvider"),
    [](Ref& ref) {
        // The value is not used; watching it is what reads the report again when the profile
        // changes.
        ref.watch(userProfileProvider);
        return valueOrError(ref.watch(faceProvider<ReportsApi>())->apiaryReport());
    },
    Lifetime::autoDispose);

} // namespace vd
