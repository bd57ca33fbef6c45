#include "data/helpers/cycle_exclusion.h"

namespace vd {

std::recursive_mutex& CycleExclusion::mutex() {
    static std::recursive_mutex exclusive;
    return exclusive;
}

} // namespace vd
