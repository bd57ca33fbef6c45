/*
 * Adds up the per-step counts of one result, so that a total above zero in a preview means work is
 * waiting.
 */
#include "data/services/catalogue/public/catalog_update_result.h"

namespace vd {

int CatalogUpdateResult::pendingTotal() const {
    return cropsAdded + varietiesAdded + varietiesEnriched + categoriesRealigned + cropRenames + akaEnriched +
           presetCropsDeduped + varietiesPruned + lifecycleRulesBackfilled + lifecycleRulesDeduped +
           orphanedRemindersPruned + varietiesReparented + varietyLatinsCleared + catalogIdsStamped +
           otherChanges;
}

} // namespace vd
