#pragma once

#include "data/services/plots/plot_card_queries.h"
#include "shared/providers/providers.h"

namespace vd {

// What grows in each plot, for the plot cards: one stream for every card.
extern const StreamProvider<PlotCardPreviews> plotCardPreviewsProvider;

} // namespace vd
