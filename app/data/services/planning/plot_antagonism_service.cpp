#include "data/services/planning/plot_antagonism_service.h"

#include "data/db/garden_database.h"

namespace vd {

namespace {

std::optional<RotationFamily> antagonistOf(RotationFamily family) {
    switch (family) {
    case RotationFamily::alliaceae:
        return RotationFamily::fabaceae;
    case RotationFamily::fabaceae:
        return RotationFamily::alliaceae;
    default:
        return std::nullopt;
    }
}

QString noteText(const QString& cropName, const QString& otherCropName) {
    return QStringLiteral("Gardening folklore says ") + cropName + QStringLiteral(" and ") + otherCropName +
           QStringLiteral(
               " don't do well together, though university extension experts disagree on whether "
               "that's true. You may wish to keep an eye on both if you plant them in the same plot to "
               "see how they do in your conditions.");
}

} // namespace

std::optional<QString> folkAntagonismNoteForZone(GardenDatabase& db, const QString& cropName,
                                                 const std::optional<RotationFamily>& family,
                                                 const QString& zoneId) {
    if (!family)
        return std::nullopt;
    const auto antagonist = antagonistOf(*family);
    if (!antagonist)
        return std::nullopt;
    for (const auto& row :
         db.select(QStringLiteral("SELECT c.name AS name, c.rotation_family AS family "
                                  "FROM planting_zones AS pz "
                                  "INNER JOIN plantings AS p ON p.id = pz.planting_id "
                                  "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                  "INNER JOIN crops AS c ON c.id = v.crop_id "
                                  "WHERE pz.zone_id = ? AND p.status IN (?, ?) ORDER BY pz.rowid"),
                   {zoneId, enumName(PlantingStatus::active), enumName(PlantingStatus::planned)})) {
        const QString other = row.text(QStringLiteral("name"));
        if (other == cropName)
            continue;
        if (enumFromName<RotationFamily>(row.text(QStringLiteral("family"))) == antagonist)
            return noteText(cropName, other);
    }
    return std::nullopt;
}

} // namespace vd
