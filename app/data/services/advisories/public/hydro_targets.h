#pragma once

#include <QString>
#include <optional>

namespace vd {

enum class HydroSuitability { excellent, workable };

// Sourced nutrient-solution targets of a crop grown hydroponically (EC in mS/cm).
struct HydroCropTargets {
    double ecMin = 0;
    double ecMax = 0;
    double phMin = 0;
    double phMax = 0;
    QString citation;
    HydroSuitability suitability = HydroSuitability::workable;
    std::optional<QString> note;
};

// The crop's targets: the entry of its trimmed, lower-cased name, else the first entry whose
// name starts the crop's name (before a blank or a comma) or ends it (after a blank).
std::optional<HydroCropTargets> hydroTargetsForCrop(const QString& cropName);
std::optional<HydroSuitability> hydroSuitabilityFor(const QString& cropName);

} // namespace vd
