#pragma once

#include "data/enums.h"
#include "data/services/plots/public/rotation_conflict.h"

#include <QDateTime>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The plots of the list, in order, still resting from the family (soil plantings only, planned
// ones never count). None for no family.
std::vector<RotationConflict> rotationConflicts(GardenDatabase& db,
                                                const std::optional<RotationFamily>& family,
                                                const QStringList& plotIds,
                                                const std::optional<QDateTime>& now = std::nullopt);

// "Nightshades (Potato, Tomato) grew here as recently as 2025 — the general guideline is 3-year
// spacing." for each family the plot still rests from, most recent first.
QStringList rotationHistoryLines(GardenDatabase& db, const QString& plotId,
                                 const std::optional<QDateTime>& now = std::nullopt);

// The folklore cautions for the crop going into the plots, each text once, in plot order; none
// without a family.
QStringList folkAntagonismNotes(GardenDatabase& db, const QStringList& plotIds,
                                const std::optional<RotationFamily>& family, const QString& cropName);

} // namespace vd
