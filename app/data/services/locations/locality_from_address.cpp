/*
 * Takes a town name from the text before the first comma and refuses a part that begins like a
 * number.
 */
#include "data/services/locations/locality_from_address.h"

namespace vd {

std::optional<QString> localityFromAddress(const std::optional<QString>& address) {
    if (!address || address->isEmpty())
        return std::nullopt;
    const QString first = address->section(QLatin1Char(','), 0, 0).trimmed();
    // "Springfield, IL" gives "Springfield"; "12 Main St, Springfield" and "-33.9, 151.2" give
    // none. The size check keeps at(1) in range for a lone "-".
    if (first.isEmpty() || first.front().isDigit() ||
        (first.size() > 1 && first.front() == QLatin1Char('-') && first.at(1).isDigit()))
        return std::nullopt;
    return first;
}

} // namespace vd
