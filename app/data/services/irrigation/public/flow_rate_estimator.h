#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// The zone editor's flow-rate calculator: a system's flow in US gallons an hour from its
// hardware (emitters, feet of soaker hose or sprinkler heads). The hardware stays in US units
// for every user.
class FlowRateEstimator {
public:
    static constexpr double kSoakerGphPerFoot = 0.7;

    // Drip, soaker hose, sprinkler and micro-spray have hardware to count.
    static bool offersCalculator(std::optional<IrrigationType> type);
    // "Number of emitters", "Feet of soaker hose", "Number of sprinkler heads".
    static QString countLabel(IrrigationType type);
    // None unless the trimmed count is a number above 0 and the type has hardware.
    static std::optional<double> estimateGph(IrrigationType type, const QString& countText,
                                             double perEmitterGph, double perHeadGpm);
    // The soaker hose's assumption, in the user's words.
    static QString soakerNote(Units units);
};

} // namespace vd
