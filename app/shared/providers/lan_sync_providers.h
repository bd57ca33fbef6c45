#pragma once

#include "shared/providers/providers.h"

#include <memory>

namespace vd {

class LanSyncListenerManager;

// The owner of this program's sync listener: made on first read, it lives for the rest of the
// run, follows the window (a minimised window stops the listener, focus loss does not) and asks
// the user about every device that wants to pair. Null where no garden is open.
extern const Provider<std::shared_ptr<LanSyncListenerManager>> lanSyncManagerProvider;

// The port of the running listener, for a pairing or an exchange that tells the other side where
// to call back; none while none runs.
std::optional<int> runningListenerPort(const std::shared_ptr<LanSyncListenerManager>& manager);

} // namespace vd
