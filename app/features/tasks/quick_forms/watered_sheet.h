#pragma once

#include "shared/units.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace vd {

// One hand-watered planting offered in the watering sheet.
struct TaskWaterOption {
    QString plantingId;
    QString label;
    double inchesNeeded = 0;
};

// What the user logged: the depth (none: not measured) and the checked plantings (none when the
// sheet had no plantings to offer).
struct TaskWateredResult {
    std::optional<double> depthInches;
    std::optional<QStringList> plantingIds;
};

// The "Did you water?" sheet over the plantings (all checked at first) with a choice of depth;
// none when it was closed without logging.
QCoro::Task<std::optional<TaskWateredResult>> showWateredSheet(QWidget* context, std::vector<TaskWaterOption> options,
                                                           UnitSystem units);

} // namespace vd
