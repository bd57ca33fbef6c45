#pragma once

#include "shared/providers/providers.h"

#include <QString>

namespace vd {

// Whether the user hid the flock page's breed-guide card (it then shows as a one-line link). Read
// from the preference store when first built; once hidden it stays hidden across restarts.
class BreedGuideCollapsedNotifier : public Notifier<bool> {
public:
    // The stored state; shown when nothing is stored, the read fails or there is no store.
    bool build(Ref& ref) override;
    // Hides the card at once, then stores it; false when the store did not take it (the card
    // stays hidden for this run).
    bool set();
    static QString prefKey() { return QStringLiteral("flock_breed_guide_collapsed"); }
};

extern const NotifierProvider<BreedGuideCollapsedNotifier> breedGuideCollapsedProvider;

} // namespace vd
