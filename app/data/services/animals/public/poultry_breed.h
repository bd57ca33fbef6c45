#pragma once

#include "data/services/catalogue/public/breeds_row.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

// A breed of the poultry catalogue is a row of `breeds` (Breed). A name as the finder compares it:
// lower-cased, with everything but a-z and 0-9 deleted (accented letters go too).
QString normalisedBreedName(const QString& name);
// First the row whose name equals the trimmed key in any case, then the first whose normalised
// name equals the normalised key.
std::optional<Breed> pickBreedByName(const std::vector<Breed>& rows, const QString& name);

} // namespace vd
