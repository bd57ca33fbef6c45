#pragma once

#include "data/enums.h"

#include <QString>

namespace vd {

// The words of the zone editor's dose-rate override: how each kind of injector is calibrated,
// and the placeholder ranges of the per-refill dose fields.
class DoseRateGuidance {
public:
    static QString calibrationGuidance(InjectorKind kind, Units units);
    // Placeholders of the water-soluble (lb) and liquid (cups) dose fields.
    static QString doseHintLb(InjectorKind kind, Units units);
    static QString doseHintCups(InjectorKind kind, Units units);
    // "Dose (lb per 1000 sq ft per refill)" and the other three labels.
    static QString doseLabel(FertilizerForm form, Units units);
    // The fold-out's button text.
    static QString toggleText(InjectorKind kind, bool open);
};

} // namespace vd
