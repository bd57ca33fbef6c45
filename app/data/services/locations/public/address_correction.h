#pragma once

#include <QString>
#include <exception>

namespace vd {

struct AddressCorrection {
    QString propertyId{};
    // The archive gave a growing season for the new coordinates and it was stored; without an
    // answer the place keeps its old window.
    bool seasonWindowStored = false;
    // Storing the season window failed (the address is saved all the same).
    std::exception_ptr seasonWindowFailure{};
};

} // namespace vd
