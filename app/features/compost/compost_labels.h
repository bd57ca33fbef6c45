#pragma once

#include "data/enums.h"
#include "data/services/compost/public/compost_rules.h"

#include <QString>

namespace vd {

// The compost screens' words and icons (fixed English texts).
struct CompostLabels {
    static QString method(CompostMethod method);
    static QString status(CompostStatus status);
    static QString event(CompostEventType type);
    static QString eventIcon(CompostEventType type);
    static QString quickLog(CompostQuickLog work);
    static QString quickLogIcon(CompostQuickLog work);
    static QString menu(CompostMenuChoice choice);
    // "today", "yesterday" or "N days ago" for a number of calendar days.
    static QString ago(int days);
};

} // namespace vd
