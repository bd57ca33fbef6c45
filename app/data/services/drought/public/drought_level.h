#pragma once

#include "data/enums/enum_support.h"

#include <QString>
#include <optional>

namespace vd {

// The drought scale of the US Drought Monitor, stored by value name in drought_sync_state.
VD_ENUM(DroughtLevel, none, d0, d1, d2, d3, d4)

// Text forms of a drought level ("D2", "Severe drought").
class DroughtLevelLabel {
public:
    static QString shortLabel(DroughtLevel level);
    static QString label(DroughtLevel level);
    // The value whose name is the text lower-cased ("D2" gives d2); anything else gives none.
    static DroughtLevel fromString(const std::optional<QString>& text);
    // The level of a Drought Severity and Coverage Index (0 to 500).
    static DroughtLevel fromDsci(int dsci);
};

} // namespace vd
