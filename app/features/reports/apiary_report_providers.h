#pragma once

#include "data/services/apiary/varroa_analysis_service.h"
#include "shared/providers/providers.h"

namespace vd {

// The varroa report's data for the insights scope; built afresh when the scope changes, dropped
// when no screen watches it.
extern const FutureProvider<VarroaAnalysisData> varroaAnalysisProvider;

} // namespace vd
