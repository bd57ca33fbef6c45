#pragma once

#include "data/enums.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vd {

class PlotsApi;

// Before a crop goes into plots: reads on the data thread which plots still rest from the crop's
// family, then asks for each whether to assign anyway. `answer` learns on the UI thread whether
// to go on (false as soon as one is declined, or when the read failed, which it says); it is not
// called once the context is gone.
void confirmRotationAssignment(QWidget* context, const PlotsApi& plots,
                               const std::optional<RotationFamily>& family, const QStringList& plotIds,
                               std::function<void(bool assign)> answer);

} // namespace vd
