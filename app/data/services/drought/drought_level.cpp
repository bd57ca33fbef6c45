/*
 * Maps drought levels to display texts and turns stored names or index values back into levels.
 */
#include "data/services/drought/public/drought_level.h"

namespace vd {

namespace {

struct Labels {
    const char* shortText;
    const char* label;
};

// Indexed by enumIndex, so the order must follow DroughtLevel: none first, then d0 to d4. A new
// level needs its row at the same place.
constexpr Labels kLabels[] = {
    {"None", "No drought"},   {"D0", "Abnormally dry"},  {"D1", "Moderate drought"},
    {"D2", "Severe drought"}, {"D3", "Extreme drought"}, {"D4", "Exceptional drought"},
};

} // namespace

QString DroughtLevelLabel::shortLabel(DroughtLevel level) {
    return QString::fromLatin1(kLabels[enumIndex(level)].shortText);
}

QString DroughtLevelLabel::label(DroughtLevel level) {
    return QString::fromLatin1(kLabels[enumIndex(level)].label);
}

// Lower-cased first, so "D2" finds d2; missing and unknown texts both give none.
DroughtLevel DroughtLevelLabel::fromString(const std::optional<QString>& text) {
    if (!text)
        return DroughtLevel::none;
    return enumFromName<DroughtLevel>(text->toLower()).value_or(DroughtLevel::none);
}

// Each upper limit belongs to its band: 100 is d0, 101 is d1, and everything above 400 is d4.
DroughtLevel DroughtLevelLabel::fromDsci(int dsci) {
    if (dsci <= 0)
        return DroughtLevel::none;
    if (dsci <= 100)
        return DroughtLevel::d0;
    if (dsci <= 200)
        return DroughtLevel::d1;
    if (dsci <= 300)
        return DroughtLevel::d2;
    if (dsci <= 400)
        return DroughtLevel::d3;
    return DroughtLevel::d4;
}

} // namespace vd
