/*
 * Estimates a zone's flow in gallons per hour from a count the user types. offersCalculator tells
 * which irrigation types can be estimated, countLabel says what to count for the type, and
 * estimateGph multiplies the parsed count by that type's rate.
 */
#include "data/services/irrigation/public/flow_rate_estimator.h"

#include "data/helpers/decimal_text.h"

namespace vd {

// An unset type matches none of these and gives false. The list has to agree with the cases in
// estimateGph, which returns nothing for the rest.
bool FlowRateEstimator::offersCalculator(std::optional<IrrigationType> type) {
    return type == IrrigationType::drip || type == IrrigationType::soakerHose ||
           type == IrrigationType::sprinkler || type == IrrigationType::microSpray;
}

QString FlowRateEstimator::countLabel(IrrigationType type) {
    switch (type) {
    case IrrigationType::soakerHose:
        return QStringLiteral("Feet of soaker hose");
    case IrrigationType::sprinkler:
        return QStringLiteral("Number of sprinkler heads");
    default:
        return QStringLiteral("Number of emitters");
    }
}

std::optional<double> FlowRateEstimator::estimateGph(IrrigationType type, const QString& countText,
                                                     double perEmitterGph, double perHeadGpm) {
    const auto count = DecimalText::parse(countText.trimmed());
    // Written as a negated comparison so that a NaN is turned away along with zero and negative
    // counts.
    if (!count || !(*count > 0))
        return std::nullopt;
    switch (type) {
    case IrrigationType::drip:
    case IrrigationType::microSpray:
        return *count * perEmitterGph;
    case IrrigationType::soakerHose:
        return *count * kSoakerGphPerFoot;
    case IrrigationType::sprinkler:
        // Heads are rated per minute, hence the 60: 4 heads at 2 GPM give 480 GPH.
        return *count * perHeadGpm * 60;
    default:
        return std::nullopt;
    }
}

QString FlowRateEstimator::soakerNote(Units units) {
    return units == Units::metric
               ? QStringLiteral(
                     "Assumes ~0.7 GPH per foot (~8.7 L/h per metre), typical for 6 mm soaker at 0.7–1 bar.")
               : QStringLiteral("Assumes ~0.7 GPH per foot (typical for 1/4\" soaker at 10–15 psi).");
}

} // namespace vd
