#pragma once

#include "shared/providers/providers.h"

#include <QTimeZone>

namespace vd {

// The active place's time zone, for its calendar days; the computer's while the profile loads
// or when the place has none.
extern const Provider<QTimeZone> placeZoneProvider;

} // namespace vd
