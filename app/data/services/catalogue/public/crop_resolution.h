#pragma once

#include "data/rows/crops_row.h"

#include <QString>
#include <optional>

namespace vd {

// A crop resolved from a typed name: the one to use, or none when the user cancelled or the view
// went away; `error` when a write failed (nothing is then left behind).
struct CropResolution {
    std::optional<Crop> crop{};
    bool created = false;
    QString error{};
    bool failed() const { return !error.isEmpty(); }
};

struct VarietyResolution {
    std::optional<QString> varietyId{};
    bool created = false;
    QString error{};
    bool failed() const { return !error.isEmpty(); }
};

// Which variety a typed name means, before anything is written: an existing one's id, or none
// to make it; `stop` once the view has gone.
struct VarietyChoice {
    std::optional<QString> varietyId{};
    bool stop = false;
    QString error{};
    bool failed() const { return !error.isEmpty(); }
};

} // namespace vd
