#pragma once

#include "data/services/compost/public/compost_rules.h"
#include "shared/providers/providers.h"

#include <QTimeZone>
#include <optional>
#include <vector>

namespace vd {

// Every bin, in the list's order.
extern const StreamProvider<std::vector<CompostBin>> compostBinsProvider;
// One bin's events, newest first.
extern const Family<StreamProvider<std::vector<CompostEvent>>, QString> compostEventsProvider;
// The profile's units (imperial without a profile).
extern const Provider<std::optional<Units>> compostUnitsProvider;

} // namespace vd
