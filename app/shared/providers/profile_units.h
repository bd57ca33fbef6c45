#pragma once

#include "data/enums.h"

#include <functional>

namespace vd {

class ConsumerRef;

// Calls `changed` with the profile's units whenever they are read and differ from `units`; a new
// record's first unit follows them until the user picks one. Listens only where `ref` has a
// container (a screen built on its own has none). `units` is read as long as `ref` listens.
void followProfileUnits(ConsumerRef& ref, const Units& units, std::function<void(Units)> changed);

} // namespace vd
