#pragma once

// The sheet through which the user switches the active place. Usage:
//   connect(band, &PropertyLocationBand::clicked, [=] { showPropertySwitcherSheet(this, container); });
// With one place or none it does nothing. A switch stores the choice, applies the new place's
// time zone at once, refreshes the active-place and profile providers and says
// "Switched to <name>". A switch that fails (a refused write, or a place archived or gone since
// the list was read) changes nothing and says "Couldn't switch location: <reason>". The future
// completes when the sheet is closed and any switch is done.

#include "shared/providers/provider_container.h"

#include <QFuture>

class QWidget;

namespace vd {

QFuture<Unit> showPropertySwitcherSheet(QWidget* context, ProviderContainer& container);

} // namespace vd
