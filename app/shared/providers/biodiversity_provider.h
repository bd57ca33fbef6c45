#pragma once

#include "data/services/insights/public/biodiversity_card_data.h"
#include "shared/providers/providers.h"

namespace vd {

// The active place's biodiversity score with its iNaturalist sync state, for the insights card
// and its detail screen; the insights refresh and both iNaturalist cards' syncs invalidate it.
extern const FutureProvider<BiodiversityCardData> biodiversityProvider;

} // namespace vd
