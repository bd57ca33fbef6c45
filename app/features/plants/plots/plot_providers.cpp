#include "features/plants/plots/plot_providers.h"

#include "data/api/apis.h"
#include "data/services/plots/plots_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<PlotCardPreviews>
    plotCardPreviewsProvider(QStringLiteral("plotCardPreviewsProvider"),
                             [](Ref& ref) { return ref.watch(apisProvider)->plots->watchCardPreviews(); });

} // namespace vd
