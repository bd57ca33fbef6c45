#pragma once

#include "data/errors.h"

namespace vd {

// A backup file that cannot be restored, with the message the user sees. A StateError, so the
// façades report it as refused with this message.
class ImportException : public StateError {
public:
    using StateError::StateError;
};

} // namespace vd
