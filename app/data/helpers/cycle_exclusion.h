#pragma once

#include <mutex>

namespace vd {

// The lock a background cycle holds while it runs. A sync started by hand holds it too, so the
// two never overlap (an alert both read as not yet announced would be announced twice).
// Blocking: never on the UI thread.
class CycleExclusion {
public:
    static std::recursive_mutex& mutex();
    // Waits for a cycle that runs, then keeps the next from starting while the lock lives.
    static std::unique_lock<std::recursive_mutex> hold() { return std::unique_lock(mutex()); }
};

} // namespace vd
