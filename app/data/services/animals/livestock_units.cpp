#include "data/services/animals/livestock_units.h"

namespace vd {

namespace {

QString livestockUnitKey(const std::optional<QString>& unit) {
    return unit ? unit->trimmed().toLower() : QString();
}

} // namespace

double LivestockUnits::toPounds(const std::optional<QString>& unit, double amount) {
    const QString u = livestockUnitKey(unit);
    if (u == QLatin1String("kg"))
        return amount * 2.20462;
    if (u == QLatin1String("g"))
        return amount * 0.00220462;
    return amount;
}

double LivestockUnits::toGallons(const std::optional<QString>& unit, double amount) {
    const QString u = livestockUnitKey(unit);
    if (u == QLatin1String("qt"))
        return amount / 4.0;
    if (u == QLatin1String("l") || u == QLatin1String("liter") || u == QLatin1String("litre"))
        return amount * 0.264172;
    if (u == QLatin1String("ml"))
        return amount * 0.000264172;
    if (u == QLatin1String("lb"))
        return amount / 8.6;
    if (u == QLatin1String("kg"))
        return amount / 3.9;
    return amount;
}

} // namespace vd
