#pragma once

#include "data/api/failure.h"

#include <QString>

namespace vd {

// `text`, followed, when the failure means no answer reached us (no network, a time-out), by the
// way on without one: typing the coordinates.
QString withOfflineHint(const QString& text, const Failure& failure);

} // namespace vd
