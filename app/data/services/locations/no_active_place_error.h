#pragma once

#include "data/errors.h"

namespace vd {

// A change to "the active place" found none (every place archived, or none made yet); nothing
// was written.
class NoActivePlaceError : public StateError {
public:
    NoActivePlaceError()
        : StateError(QStringLiteral("no active location")) {}
};

} // namespace vd
