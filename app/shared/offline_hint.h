#pragma once

#include <QString>
#include <exception>

namespace vd {

// `text`, followed, when the failure means no answer reached us (no network, a time-out), by the
// way on without one: typing the coordinates.
QString withOfflineHint(const QString& text, std::exception_ptr failure);

} // namespace vd
