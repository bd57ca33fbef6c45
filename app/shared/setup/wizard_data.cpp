#include "shared/setup/wizard_data.h"

namespace vd {

namespace {
template <class T> void take(std::optional<T>& field, const std::optional<T>& given) {
    if (given)
        field = given;
}
template <class T> void take(T& field, const std::optional<T>& given) {
    if (given)
        field = *given;
}
} // namespace

std::optional<std::vector<std::pair<double, double>>>
outlinePairs(const std::optional<std::vector<OutlineCorner>>& corners) {
    if (!corners)
        return std::nullopt;
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(corners->size());
    for (const OutlineCorner& c : *corners)
        pairs.emplace_back(c.latitude, c.longitude);
    return pairs;
}

WizardData WizardData::copyWith(const WizardDataChanges& c) const {
    WizardData next = *this;
    take(next.displayName, c.displayName);
    take(next.addressText, c.addressText);
    take(next.latitude, c.latitude);
    take(next.longitude, c.longitude);
    take(next.countryCode, c.countryCode);
    take(next.hardinessZone, c.hardinessZone);
    take(next.extremeMinTempC, c.extremeMinTempC);
    take(next.units, c.units);
    take(next.weekStart, c.weekStart);
    take(next.propertyKind, c.propertyKind);
    take(next.hasBees, c.hasBees);
    take(next.hasChickens, c.hasChickens);
    take(next.hasOtherAnimals, c.hasOtherAnimals);
    take(next.fertilizerStyle, c.fertilizerStyle);
    take(next.polygon, c.polygon);
    take(next.irrigationType, c.irrigationType);
    take(next.irrigationMinutesPerRun, c.irrigationMinutesPerRun);
    take(next.irrigationRunsPerWeek, c.irrigationRunsPerWeek);
    take(next.soilType, c.soilType);
    if (c.clearPolygon)
        next.polygon.reset();
    return next;
}

} // namespace vd
