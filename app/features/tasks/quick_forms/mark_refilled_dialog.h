#pragma once

#include "data/services/fertilizer/fertilizer_target_queries.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vd {

class ProviderContainer;

// Asks to confirm a tank refill of the set-up (with what was poured, optionally) and writes the
// fertigation_events row; true when a refill was recorded.
QCoro::Task<bool> showMarkRefilledDialog(QWidget* context, ProviderContainer* container,
                                         FertigationSetup setup);

} // namespace vd
