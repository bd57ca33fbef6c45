#pragma once

#include "data/enums/enum_support.h"

// Every stored enum, in declaration order. Values are stored by name, never by index.
namespace vd {

} // namespace vd
