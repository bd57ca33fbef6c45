/*
 * Finds what the garden already has for a name or plant the user enters: a similarly spelled
 * variety, a catalogue crop, or a planned planting to turn into a real one. Variety matching uses
 * edit distance, typed crop names go through a cached PlantNameMatcher, and identified plants are
 * compared by exact lower-cased names. The searches return a copy or none and change no rows; only
 * convertPlannedPlantingToActive writes. The cached matcher is the one state shared between calls,
 * guarded by a mutex.
 */
#include "data/services/plants/public/catalogue_matches.h"
#include "data/services/plants/planned_planting_conversion.h"

#include "data/db/garden_database.h"
#include "data/helpers/edit_distance.h"
#include "data/repositories/planting_repository.h"
#include "data/services/plant_names/public/plant_name_matcher.h"
#include "platform/clock.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <mutex>

namespace vd {

namespace {
QString matchKey(const QString& s) {
    return s.trimmed().toLower();
}

// The matcher of the last crop list asked about: the catalogue seldom changes between two
// prompts, and building the matcher (normalising every name) is most of a match's work. The
// same list gives the same matcher, so results do not change.
std::shared_ptr<const PlantNameMatcher> matcherFor(std::vector<MatchableCrop> crops) {
    static std::mutex lock;
    static std::vector<MatchableCrop> lastCrops;
    static std::shared_ptr<const PlantNameMatcher> last;
    // Held while a new matcher is built too, so threads asking at the same time wait for it
    // instead of building their own.
    const std::lock_guard<std::mutex> guard(lock);
    // The whole list is compared, so a single renamed crop is enough to rebuild. The copy into
    // lastCrops must come before crops is moved into the matcher.
    if (!last || crops != lastCrops) {
        lastCrops = crops;
        last = std::make_shared<const PlantNameMatcher>(std::move(crops));
    }
    // The caller shares ownership, so its matcher stays alive even if another thread replaces the
    // cached one while it is in use.
    return last;
}
} // namespace

// One minus the edit distance over the longer length: "tomato" and "tomatos" differ by one edit in
// seven letters, giving about 0.86. Two blank names count as equal, which also avoids dividing by
// zero.
double nameSimilarity(const QString& a, const QString& b) {
    const QString x = matchKey(a), y = matchKey(b);
    const auto longer = std::max(x.size(), y.size());
    if (longer == 0)
        return 1.0;
    return 1.0 - static_cast<double>(levenshteinDistance(x, y)) / static_cast<double>(longer);
}

std::optional<VarietyMatch> findPlausibleVarietyMatch(const std::vector<Variety>& varieties,
                                                      const QString& typed) {
    const QString name = matchKey(typed);
    if (name.isEmpty())
        return std::nullopt;
    std::optional<VarietyMatch> best;
    for (const Variety& v : varieties) {
        // A variety with the typed name is no near miss, and the "Unspecified" placeholder is
        // never worth suggesting.
        if (v.name == QLatin1String("Unspecified") || matchKey(v.name) == name)
            continue;
        const double similarity = nameSimilarity(v.name, typed);
        // One wrong letter in four ("Roma", "Rosa") scores 0.75 and is dropped; one in six scores
        // about 0.83 and passes. On equal scores the earlier variety stays.
        if (similarity >= 0.8 && (!best || similarity > best->similarity))
            best = VarietyMatch{v, similarity};
    }
    return best;
}

std::optional<Crop> findPlausibleCropMatch(const std::vector<Crop>& crops, const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    std::vector<MatchableCrop> matchable;
    matchable.reserve(crops.size());
    for (const Crop& c : crops)
        matchable.push_back({c.id, c.name, c.latinName, c.source == SourceKind::preset});
    const PlantMatch match = matcherFor(std::move(matchable))->match(name);
    if (match.tier == MatchTier::unmatched || !match.best())
        return std::nullopt;
    // The matcher works on reduced records, so the id leads back to the full crop.
    for (const Crop& c : crops)
        if (c.id == match.best()->crop.id)
            return c;
    return std::nullopt;
}

std::optional<Planting> findConvertiblePlannedPlanting(GardenDatabase& db, const QString& cropId,
                                                       const QString& plotId) {
    // A crop listed in garden_staples never has its plan converted; AddPlantingService::save then
    // inserts a separate planting and the plan stays.
    if (db.selectFirst(QStringLiteral("SELECT 1 FROM garden_staples WHERE crop_id = ?"), {cropId}))
        return std::nullopt;
    // The plot is checked through planting_zones, so a plan spread over several plots is found
    // from each of them. If several plans fit, the lowest rowid wins.
    const auto row =
        db.selectFirst(QStringLiteral("SELECT p.* FROM plantings AS p "
                                      "INNER JOIN varieties AS v ON v.id = p.variety_id "
                                      "INNER JOIN planting_zones AS pz ON pz.planting_id = p.id "
                                      "WHERE v.crop_id = ? AND pz.zone_id = ? AND p.status = 'planned' "
                                      "ORDER BY p.rowid LIMIT 1"),
                       {cropId, plotId});
    if (!row)
        return std::nullopt;
    return Planting::fromResult(*row);
}

// Overwrites the plan in place, so its id stays the same. The variety passed in replaces the
// planned one, and the start is stored as midnight of the given day. Plot links are not touched
// here.
void convertPlannedPlantingToActive(GardenDatabase& db, const Planting& planned, std::int64_t quantity,
                                    const QDate& startedDate, const QString& varietyId) {
    db.transaction([&] {
        PlantingsCompanion row{};
        row.varietyId = varietyId;
        row.propertyId =
            planned.propertyId ? planned.propertyId : PlantingRepository(db).owningPropertyId(planned.zoneId);
        row.startedMethod = StartedMethod::directSow;
        row.startedDate = QDateTime(startedDate, QTime(0, 0));
        row.startedDatePrecision = DatePrecision::day;
        row.quantity = quantity;
        row.status = PlantingStatus::active;
        row.updatedAt = Clock::now();
        db.plantings().update(row, QStringLiteral("\"id\" = ?"), {planned.id});
    });
}

// The first crop in list order that matches on either name wins, so an earlier match on the common
// name beats a later one on the scientific name.
std::optional<Crop> findIdentifiedCrop(const std::vector<Crop>& crops, const QString& scientificName,
                                       const std::optional<QString>& commonName) {
    const QString scientific = scientificName.toLower();
    const std::optional<QString> common =
        commonName ? std::optional<QString>(commonName->toLower()) : std::nullopt;
    for (const Crop& crop : crops) {
        const QString name = crop.name.toLower();
        const QString latin = crop.latinName.value_or(QString()).toLower();
        // Checking latinName keeps a crop without a Latin name, read as "" above, from matching an
        // empty search name.
        if ((crop.latinName && latin == scientific) || name == scientific)
            return crop;
        if (common && (name == *common || (crop.latinName && latin == *common)))
            return crop;
    }
    return std::nullopt;
}

} // namespace vd
