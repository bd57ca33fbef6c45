#pragma once

#include "data/api/failure.h"
#include "data/errors.h"

namespace vd {

// A change to "the active place" found none (every place archived, or none made yet); nothing
// was written.
class NoActivePlaceError : public StateError, public DetailedError {
public:
    NoActivePlaceError()
        : StateError(QStringLiteral("no active location")) {}
    FailureDetail detail() const override { return FailureDetail::noActivePlace; }
};

} // namespace vd
