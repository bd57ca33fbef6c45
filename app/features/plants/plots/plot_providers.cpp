#include "features/plants/plots/plot_providers.h"

#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<PlotCardPreviews>
    plotCardPreviewsProvider(QStringLiteral("plotCardPreviewsProvider"), [](Ref& ref) {
        auto db = ref.watch(databaseProvider);
        return db->watch<PlotCardPreviews>(PlotCardQueries::tables(),
                                           [db] { return PlotCardQueries(*db).previews(); });
    });

} // namespace vd
