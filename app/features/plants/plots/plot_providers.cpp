#include "features/plants/plots/plot_providers.h"

#include "data/services/plots/public/plots_api.h"
#include "shared/providers/app_providers.h"
#include "shared/providers/face_provider.h"

namespace vd {

const StreamProvider<PlotCardPreviews>
    plotCardPreviewsProvider(QStringLiteral("plotCardPreviewsProvider"), [](Ref& ref) {
        return ref.watch(faceProvider<PlotsApi>())->watchCardPreviews();
    });

} // namespace vd
