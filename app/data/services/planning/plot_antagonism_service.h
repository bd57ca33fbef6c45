#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

class GardenDatabase;

// Gardening folklore holds alliums and legumes to be bad companions. When a crop of one goes into
// a plot holding an active or planned crop of the other, the gentle note naming both; else none.
std::optional<QString> folkAntagonismNoteForZone(GardenDatabase& db, const QString& cropName,
                                                 const std::optional<RotationFamily>& family,
                                                 const QString& zoneId);

} // namespace vd
