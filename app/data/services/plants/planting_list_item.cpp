#include "data/services/plants/public/planting_list_item.h"

namespace vd {

bool PlantingListItem::isUnspecifiedVariety() const {
    return variety->name == QLatin1String(kUnspecifiedVariety);
}

QString PlantingListItem::displayName() const {
    if (isUnspecifiedVariety())
        return crop->name;
    return variety->name + QStringLiteral("  \u00B7  ") + crop->name;
}

std::optional<QString> PlantingListItem::displayLocation(const QString& pinWord) const {
    const bool hasText = planting.locationText && !planting.locationText->isEmpty();
    const bool hasPin = planting.latitude && planting.longitude;
    if (hasText && hasPin)
        return *planting.locationText + QStringLiteral(" \u00B7 ") + pinWord;
    if (hasText)
        return *planting.locationText;
    if (hasPin)
        return pinWord;
    if (zoneNames.isEmpty())
        return std::nullopt;
    return zoneNames.join(QStringLiteral(", "));
}

} // namespace vd
