#pragma once

#include "data/services/apiary/public/honey_yield_report_data.h"
#include "data/services/apiary/public/varroa_analysis_data.h"
#include "data/services/reports/public/apiary_report_data.h"
#include "shared/providers/providers.h"

namespace vd {

// The varroa report's data for the insights scope; built afresh when the scope changes, dropped
// when no screen watches it.
extern const FutureProvider<VarroaAnalysisData> varroaAnalysisProvider;

// A year of honey in the insights scope and the profile's units; it follows the hives, harvests and
// their shares while a screen watches it, so a harvest saved from its form shows at once.
extern const Family<StreamProvider<std::shared_ptr<const HoneyYieldReportData>>, int>
    honeyYieldReportProvider;

// The detailed apiary report over every place; built afresh when the profile changes and dropped
// when no screen watches it, so opening the report again reads everything anew.
extern const FutureProvider<ApiaryReportData> apiaryReportProvider;

} // namespace vd
