#pragma once

#include "data/enums.h"
#include "data/services/irrigation/public/fertigation_recommendation.h"

#include <QString>
#include <array>
#include <vector>

namespace vd {

// One quick choice of the dilution ratio: its label and the ratio it writes.
struct RatioChip {
    const char* label;
    int ratio;
};

// The help beside the zone editor's dilution-ratio field: EZ-FLO's dial chart, other brands'
// fixed ratios, and the words of a suggested dial position.
class DilutionRatioAdvice {
public:
    // EZ-FLO hose-bibb dial positions without and with a colour Flo-Disc (the disc's 62.5 is
    // written as 63).
    static constexpr std::array<RatioChip, 4> kDial{
        {{"Slow", 1000}, {"#1", 500}, {"#2", 250}, {"Fast", 100}}};
    static constexpr std::array<RatioChip, 4> kDialWithDisc{
        {{"Slow", 250}, {"#1", 125}, {"#2", 63}, {"Fast", 25}}};
    static constexpr std::array<RatioChip, 3> kOtherBrands{
        {{"Dosatron 100:1", 100}, {"Dosatron 200:1", 200}, {"Mazzei ~30:1", 30}}};

    // "Slow (1000:1)".
    static QString dialChipLabel(const RatioChip& chip);
    // The ratio field's text: a whole number, halves away from zero.
    static QString ratioFieldText(double ratio);
    // "herbs & tea", …, "other plants".
    static QString categoryPlural(PlantUse use);
    // Sorted by character codes: "a", "a + b", "a, b, and c".
    static QString categoryLabels(const std::vector<PlantUse>& uses);
    // "Recommended: #2 (250:1) (driven by herbs & tea + vegetables on this zone). ~16 days per refill."
    static QString suggestionMessage(const EzfloSpeedSuggestion& suggestion);

    static inline const QString kNeedsInputs =
        QStringLiteral("Set tank size + irrigation schedule + system flow rate first — the suggestion math "
                       "needs all three.");
};

} // namespace vd
