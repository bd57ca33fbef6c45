#pragma once

#include "data/services/apiary/public/pending_swarm.h"
#include "shared/providers/providers.h"

#include <optional>

namespace vd {

// Whether the hive is queenless after a swarm, following its queens and events.
extern const Family<StreamProvider<PostSwarmContext>, QString> postSwarmContextProvider;
// The hive's swarm not yet caught, following its queens and events.
extern const Family<StreamProvider<std::optional<PendingSwarm>>, QString> pendingSwarmProvider;

} // namespace vd
