#pragma once

#include <QStringList>

namespace vd {

// What one reconciliation changed, or what a preview found to change.
struct CatalogUpdateResult {
    int cropsAdded = 0;
    int varietiesAdded = 0;
    int varietiesEnriched = 0;
    int categoriesRealigned = 0;
    int cropRenames = 0;
    int akaEnriched = 0;
    int presetCropsDeduped = 0;
    int varietiesPruned = 0;
    int lifecycleRulesBackfilled = 0;
    int lifecycleRulesDeduped = 0;
    int orphanedRemindersPruned = 0;
    int varietiesReparented = 0;
    int varietyLatinsCleared = 0;
    int catalogIdsStamped = 0;
    int cropsBefore = 0;
    int cropsAfter = 0;
    // Preview only: changes of the steps that have no count above (curated names, imported
    // duplicates, pepper targets and consolidation, same-name varieties), so that
    // pending work of theirs is never taken for an up-to-date catalogue.
    int otherChanges = 0;
    // Steps of the run that failed; they stay pending.
    QStringList failedSteps;

    // Every change counted, cropsBefore and cropsAfter left out.
    int pendingTotal() const;
    bool operator==(const CatalogUpdateResult&) const = default;
};

} // namespace vd
