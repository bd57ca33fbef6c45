#pragma once

#include "data/services/plots/public/plot_card_planting.h"
#include "shared/providers/providers.h"

namespace vd {

// What grows in each plot, for the plot cards: one stream for every card.
extern const StreamProvider<PlotCardPreviews> plotCardPreviewsProvider;

} // namespace vd
