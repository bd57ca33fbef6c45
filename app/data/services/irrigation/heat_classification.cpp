/*
 * Sorts the coming days' highs into a heat tier and, for some tiers, writes a note quoting them.
 * The tests run from hottest to mildest and the first match wins, so their order matters.
 * Thresholds are compared with the unrounded °F values; the units affect just the text.
 */
#include "data/services/irrigation/heat_classification.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace vd {

HeatSignal classifyHeat(const std::vector<double>& highsF, UnitSystem units) {
    // No forecast gives the default signal, mild without a note. This also keeps max_element below
    // from being read on an empty range.
    if (highsF.empty())
        return {};
    const bool metric = units == Units::metric;
    const auto count = [&](double atLeast) {
        return std::count_if(highsF.begin(), highsF.end(), [&](double h) { return h >= atLeast; });
    };
    const double highest = *std::max_element(highsF.begin(), highsF.end());
    QStringList shown;
    for (const double h : highsF)
        shown << QString::number(std::round(metric ? fahrenheitToCelsius(h) : h), 'f', 0) + u'°';
    const QString highs = shown.join(QStringLiteral(" / "));
    // One day at 100 is not enough for this tier: highs of 101, 96 and 88 fall through to hot.
    if (count(100) >= 2)
        return {
            HeatTier::extreme,
            QStringLiteral("Extreme heat advisory: highs of ") + highs +
                QStringLiteral(" forecast. Run a deep soak tonight or before sunrise — water evaporates from "
                               "the leaves faster than roots can replace it during ") +
                (metric ? QStringLiteral("38°+") : QStringLiteral("100°+")) +
                QStringLiteral(" days. Mulch heavily, shade lettuces and other heat-sensitive crops if you "
                               "can.")};
    if (count(95) >= 2 || highest >= 100)
        return {HeatTier::hot,
                QStringLiteral("Heat advisory: highs of ") + highs +
                    QStringLiteral(" forecast. Get a deep watering in early — once it's ") +
                    (metric ? QStringLiteral("35°+") : QStringLiteral("95°+")) +
                    QStringLiteral(", surface watering mostly evaporates. Cycle-and-soak (split "
                                   "AM + PM) helps if your soil is heavy.")};
    // Raises the tier without a note.
    if (highest >= 90)
        return {HeatTier::warm, std::nullopt};
    // The note about scaling back needs every day at 70 or below; one day at 75 leads to the plain
    // mild result below.
    if (std::all_of(highsF.begin(), highsF.end(), [](double h) { return h <= 70; }))
        return {HeatTier::mild,
                QStringLiteral("Mild stretch ahead — highs of ") + highs +
                    QStringLiteral(". Scale back if you can; cool, wet soils invite root rot.")};
    return {};
}

} // namespace vd
