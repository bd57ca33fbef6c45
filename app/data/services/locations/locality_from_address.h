#pragma once

#include <QString>
#include <optional>

namespace vd {

// The town part of an address line: the first comma-separated part, trimmed; none when it is
// empty or starts with a digit or a minus and a digit (a house number, or coordinates).
std::optional<QString> localityFromAddress(const std::optional<QString>& address);

} // namespace vd
