#include "data/helpers/honey_amounts.h"

#include <algorithm>

namespace vd {

namespace {

constexpr double kKgPerLb = 0.45359237;
constexpr double kLitresPerGallon = 3.785411784;
constexpr double kDefaultDensity = 1.42;
// Density of honey against water content: 1.4457 kg/L at 13 %, 0.00571 kg/L less per percent.
constexpr double kDensityAt13Pct = 1.4457;
constexpr double kDensityDropPerPct = 0.00571;
constexpr double kMinMoisturePct = 10;
constexpr double kMaxMoisturePct = 25;

double toKg(double amount, HoneyUnit unit, double density) {
    switch (unit) {
    case HoneyUnit::lb:
        return amount * kKgPerLb;
    case HoneyUnit::kg:
        return amount;
    case HoneyUnit::gallon:
        return amount * kLitresPerGallon * density;
    case HoneyUnit::liter:
        return amount * density;
    }
    return amount;
}

double fromKg(double kg, HoneyUnit unit, double density) {
    switch (unit) {
    case HoneyUnit::lb:
        return kg / kKgPerLb;
    case HoneyUnit::kg:
        return kg;
    case HoneyUnit::gallon:
        return kg / (density * kLitresPerGallon);
    case HoneyUnit::liter:
        return kg / density;
    }
    return kg;
}

} // namespace

HoneyUnitKind honeyUnitKind(HoneyUnit unit) {
    return unit == HoneyUnit::gallon || unit == HoneyUnit::liter ? HoneyUnitKind::volume
                                                                 : HoneyUnitKind::mass;
}

QString honeyUnitLabel(HoneyUnit unit) {
    switch (unit) {
    case HoneyUnit::lb:
        return QStringLiteral("lb");
    case HoneyUnit::kg:
        return QStringLiteral("kg");
    case HoneyUnit::gallon:
        return QStringLiteral("gal");
    case HoneyUnit::liter:
        return QStringLiteral("L");
    }
    return {};
}

double honeyDensityKgPerLitre(std::optional<double> moisturePct) {
    if (!moisturePct)
        return kDefaultDensity;
    const double moisture = std::clamp(*moisturePct, kMinMoisturePct, kMaxMoisturePct);
    return kDensityAt13Pct - (moisture - 13) * kDensityDropPerPct;
}

double convertHoneyAmount(double amount, HoneyUnit from, HoneyUnit to, std::optional<double> moisturePct) {
    if (from == to)
        return amount;
    const double density = honeyDensityKgPerLitre(moisturePct);
    return fromKg(toKg(amount, from, density), to, density);
}

HoneyUnit canonicalHoneyUnitFor(std::optional<Units> units) {
    return units == Units::metric ? HoneyUnit::kg : HoneyUnit::lb;
}

HoneyTotalSummary summarizeHoneyHarvests(const std::vector<HoneyHarvestAmount>& records,
                                         std::optional<Units> units) {
    const bool metric = units == Units::metric;
    const auto isVolume = [](const HoneyHarvestAmount& r) {
        return honeyUnitKind(r.unit) == HoneyUnitKind::volume;
    };
    const bool anyVolume = std::any_of(records.begin(), records.end(), isVolume);
    const bool anyMass =
        std::any_of(records.begin(), records.end(), [&](const auto& r) { return !isVolume(r); });
    const bool mixed = anyVolume && anyMass;

    HoneyUnit target = canonicalHoneyUnitFor(units);
    if (anyVolume && !anyMass)
        target = metric ? HoneyUnit::liter : HoneyUnit::gallon;

    double total = 0;
    for (const auto& r : records)
        total += convertHoneyAmount(r.amount, r.unit, target, mixed ? r.moisturePct : std::nullopt);
    return {total, honeyUnitLabel(target), mixed};
}

} // namespace vd
