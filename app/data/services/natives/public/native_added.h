#pragma once

#include "data/rows/crops_row.h"

#include <QString>
#include <optional>

namespace vd {

// What adding a native plant did: the crop used (new or chosen), or why nothing was written.
struct NativeAdded {
    QString cropId{};
    QString cropName{};
    std::optional<Crop> crop{}; // as stored
    bool createdCrop = false;
    bool createdVariety = false;
    QString error{};
    bool ok() const { return error.isEmpty(); }
};

} // namespace vd
