/*
 * Builds the rest warnings from the family history that CropRotationService keeps per plot:
 * conflicts for one family across several plots, and prose lines for a single plot. Both skip an
 * entry once isDue() is false, so a family that has rested long enough drops out of each. The
 * folklore notes take another route, with one lookup per plot, and are merged by their text.
 */
#include "data/services/plots/rotation_conflicts.h"

#include "data/services/planning/plot_antagonism_service.h"

#include "data/db/garden_database.h"
#include "data/services/planning/crop_rotation_service.h"
#include "data/tables/zones_table.h"

#include <algorithm>

namespace vd {

QString RotationConflict::title() const {
    return plotName + QStringLiteral(" may still need a rest");
}

QString RotationConflict::text() const {
    // The arg() calls bind to the last literal only, before the pieces are joined, so a plot named
    // "Bed %1" keeps its name intact. The family name is lower-cased because it falls in
    // mid-sentence.
    return plotName + QStringLiteral(" grew ") +
           QString::fromLatin1(rotationFamilyInfo(family).commonName).toLower() +
           QStringLiteral(
               " as recently as %1 \u2014 the general guideline is %2-year spacing to keep shared soil "
               "pests/diseases from building up. Assign here anyway?")
               .arg(lastYear)
               .arg(restYears);
}

std::vector<RotationConflict> rotationConflicts(GardenDatabase& db,
                                                const std::optional<RotationFamily>& family,
                                                const QStringList& plotIds,
                                                const std::optional<QDateTime>& now) {
    std::vector<RotationConflict> out;
    if (!family || plotIds.isEmpty())
        return out;
    CropRotationService rotation(db);
    for (const QString& id : plotIds) {
        for (const auto& entry : rotation.familyHistoryForZone(id, now)) {
            if (entry.family != *family || !entry.isDue())
                continue;
            // The plot row is read only once a conflict is certain; if the row is gone, the
            // conflict is still reported, with an empty name.
            const auto plot = db.zones().findById(id);
            out.push_back(
                {id, plot ? plot->name : QString(), entry.family, entry.lastYear, entry.info().restYears});
            // One conflict per listed plot is enough, so the rest of its history is skipped.
            break;
        }
    }
    return out;
}

QStringList rotationHistoryLines(GardenDatabase& db, const QString& plotId,
                                 const std::optional<QDateTime>& now) {
    QStringList lines;
    for (const auto& entry : CropRotationService(db).familyHistoryForZone(plotId, now)) {
        if (!entry.isDue())
            continue;
        // The entry is const, so its names are copied before sorting; the crops then read
        // alphabetically, whatever order the history holds them in.
        QStringList crops = entry.cropNames;
        std::sort(crops.begin(), crops.end());
        lines << QString::fromLatin1(entry.info().commonName) + QStringLiteral(" (") +
                     crops.join(QStringLiteral(", ")) +
                     QStringLiteral(
                         ") grew here as recently as %1 \u2014 the general guideline is %2-year spacing.")
                         .arg(entry.lastYear)
                         .arg(entry.info().restYears);
    }
    return lines;
}

QStringList folkAntagonismNotes(GardenDatabase& db, const QStringList& plotIds,
                                const std::optional<RotationFamily>& family, const QString& cropName) {
    QStringList notes;
    if (!family)
        return notes;
    // Plots that yield the same wording share one note, which keeps the position of the first plot
    // that gave it.
    for (const QString& id : plotIds)
        if (const auto note = folkAntagonismNoteForZone(db, cropName, family, id);
            note && !notes.contains(*note))
            notes << *note;
    return notes;
}

} // namespace vd
