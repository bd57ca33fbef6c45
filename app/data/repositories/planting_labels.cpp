/*
 * Builds the names reminders show for a planting, going from its variety id to the variety and on
 * to the crop in the catalogue maps.
 */
#include "data/repositories/planting_labels.h"

namespace vd {

const Crop* plantingCrop(const Planting& planting, const CropCatalogueMaps& catalogue) {
    const auto variety = catalogue.varieties.constFind(planting.varietyId);
    if (variety == catalogue.varieties.constEnd())
        return nullptr;
    const auto crop = catalogue.crops.constFind(variety->cropId);
    // The pointer leads into the catalogue's own map, so it must not be kept beyond the catalogue
    // or across a change to it.
    return crop == catalogue.crops.constEnd() ? nullptr : &*crop;
}

QString plantingVarietyName(const Planting& planting, const CropCatalogueMaps& catalogue) {
    const auto variety = catalogue.varieties.constFind(planting.varietyId);
    if (variety != catalogue.varieties.constEnd() && variety->name != QLatin1String("Unspecified"))
        return variety->name;
    // The crop is reached through the variety, so this finds a name for an "Unspecified" variety,
    // while a variety absent from the catalogue ends at "Plant".
    if (const Crop* crop = plantingCrop(planting, catalogue))
        return crop->name;
    return QStringLiteral("Plant");
}

QString plantingWaterLabel(const Planting& planting, const CropCatalogueMaps& catalogue) {
    QString label = plantingVarietyName(planting, catalogue);
    if (planting.locationText && !planting.locationText->isEmpty())
        label += QStringLiteral(" · ") + *planting.locationText;
    return label;
}

QString plantingFeedLabel(const Planting& planting, const QString& cropName) {
    // A missing quantity, or one below 1, leaves the crop's name alone.
    if (planting.quantity && *planting.quantity >= 1)
        return QString::number(*planting.quantity) + u' ' + cropName;
    return cropName;
}

} // namespace vd
