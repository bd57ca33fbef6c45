// Folds the pepper crops of older catalogues into "Hot pepper" and "Sweet pepper".
#include "data/db/garden_database.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/variety_fold.h"
#include "data/tables/crops_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <array>

namespace vd {

namespace {

const char* const kUnspecifiedKey = "unspecified";

using catalogue_names::nameKey;
// Pepper variety names are matched with inner white space runs made one.
using catalogue_names::collapsedKey;

// Capsicum species that are hot whatever the variety is called.
bool isHotSpecies(const std::optional<QString>& latinName) {
    // Matched as substrings of the lower-cased latin name, so "Capsicum chinense" counts as hot
    // through "chinense". A species outside this list is not thereby sweet: the caller then goes
    // by the name lists and the legacy crop's target.
    static constexpr std::array<const char*, 4> kHotSpecies{"chinense", "frutescens", "baccatum",
                                                            "pubescens"};
    // A variety without a latin name becomes an empty text, which contains none of the species, so
    // the answer is false.
    const QString latin = latinName.value_or(QString()).toLower();
    for (const char* species : kHotSpecies)
        if (latin.contains(QLatin1String(species)))
            return true;
    return false;
}

// The strings of a list key of the repair file, normalised; fails naming the key.
QSet<QString> pepperNameSet(const seed_file::EntryCheck& file, std::initializer_list<const char*> keys) {
    QSet<QString> out;
    for (const char* key : keys) {
        file.requireArray(key);
        for (const auto& v : file.object().at(key)) {
            if (!v.is_string())
                file.fail(QString::fromLatin1(key), QStringLiteral("holds a value that is not text"));
            out.insert(collapsedKey(seed_file::text(v)));
        }
    }
    return out;
}

// Per-crop map from normalised variety name to id, read on first use and kept current.
class PepperVarietyCache {
public:
    explicit PepperVarietyCache(GardenDatabase& db)
        : m_db(db) {}
    // Hands out a reference into the cache, so a name the caller inserts is seen by later lookups
    // for the same crop. When two varieties of a crop share a key, the one read last is kept.
    QHash<QString, QString>& of(const QString& cropId) {
        auto it = m_byCrop.find(cropId);
        if (it != m_byCrop.end())
            return *it;
        QHash<QString, QString> names;
        for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId}))
            names.insert(collapsedKey(v.name), v.id);
        return *m_byCrop.insert(cropId, names);
    }

private:
    GardenDatabase& m_db;
    QHash<QString, QHash<QString, QString>> m_byCrop;
};

// The first match in list order wins, and nullptr means none. With `exact` the spelling must be
// identical; otherwise both names are compared by their nameKey. The result points into `crops`,
// so that vector must outlive it and stay unchanged.
const Crop* firstNamed(const std::vector<Crop>& crops, const QString& name, bool exact) {
    for (const Crop& c : crops)
        if (exact ? c.name == name : nameKey(c.name) == nameKey(name))
            return &c;
    return nullptr;
}

} // namespace

// Returns the number of legacy crops whose row was deleted, not the number of varieties moved. The
// crops and name lists are read first, and all writes then happen in one transaction.
int SeedLoader::consolidatePepperCrops() {
    const QString file = QString::fromLatin1(seed_shapes::kPepperConsolidationFile);
    const OrderedJson repair = seed_file::loadObject(file);
    const seed_file::EntryCheck check(file, QStringLiteral("top level"), repair);

    // `hot`, `sweet` and the `legacy` entries point into this vector, which therefore has to live,
    // unmodified, until the transaction ends.
    const std::vector<Crop> crops = m_db.crops().all();
    const Crop* hot = firstNamed(crops, QStringLiteral("Hot pepper"), false);
    const Crop* sweet = firstNamed(crops, QStringLiteral("Sweet pepper"), false);
    // One of the two crops is enough, as each stands in for the other below. This check also
    // guarantees that the `sweet ? sweet : hot` style choices never give a null pointer.
    if (!hot && !sweet)
        return 0;

    check.requireArray("legacy_crops");
    std::vector<const Crop*> legacy;
    QSet<QString> listed;
    for (const auto& name : repair.at("legacy_crops")) {
        if (!name.is_string())
            check.fail(QStringLiteral("legacy_crops"), QStringLiteral("holds a value that is not text"));
        const Crop* crop = firstNamed(crops, seed_file::text(name), false);
        // Skips names without a crop, the two targets themselves, which would otherwise be folded
        // into themselves and deleted, and a crop already reached through another listed name.
        if (!crop || crop == hot || crop == sweet || listed.contains(crop->id))
            continue;
        if (catalogue_names::isUsersOwnCrop(enumName(crop->source), crop->sourceRef.value_or(QString())))
            continue; // made by hand: left alone
        listed.insert(crop->id);
        legacy.push_back(crop);
    }
    if (legacy.empty())
        return 0;

    // Read only once there is something to fold, but before the transaction, so a malformed list
    // is reported before anything is written.
    const QSet<QString> hotNames = pepperNameSet(check, {"hot", "manual_hot"});
    const QSet<QString> sweetNames = pepperNameSet(check, {"sweet", "manual_sweet"});
    const QSet<QString> dropNames = pepperNameSet(check, {"drop_varieties"});
    check.requireObject("unspecified_target");
    const OrderedJson& targets = repair.at("unspecified_target");
    const QDateTime now = Clock::now();

    return m_db.transaction([&] {
        int folded = 0;
        VarietyFold fold(m_db);
        PepperVarietyCache cache(m_db);
        // Finds the crop's "unspecified" variety or inserts one. The new id goes into the cache at
        // once, so the next legacy crop with the same target reuses the placeholder instead of
        // adding a second.
        const auto unspecifiedIdFor = [&](const Crop& crop) {
            auto& names = cache.of(crop.id);
            if (const auto it = names.constFind(QLatin1String(kUnspecifiedKey)); it != names.constEnd())
                return *it;
            const VarietiesCompanion placeholder = defaultVarietyCompanion(crop.id, crop.name, nullptr, now);
            m_db.varieties().insert(placeholder);
            names.insert(QLatin1String(kUnspecifiedKey), placeholder.id.value());
            return placeholder.id.value();
        };

        for (const Crop* l : legacy) {
            // A legacy crop without an entry in `unspecified_target` goes to the hot side. Entries
            // are looked up by the crop's stored name as spelled, not by its key.
            OrderedJson mapping = OrderedJson{{"crop", "hot"}};
            if (const auto it = targets.find(l->name.toStdString()); it != targets.end()) {
                if (!it->is_object())
                    check.nested("unspecified_target").fail(l->name, QStringLiteral("is not an object"));
                mapping = *it;
            }
            const auto cropChoice = mapping.find("crop");
            const bool wantsSweet = cropChoice != mapping.end() && cropChoice->is_string() &&
                                    cropChoice->get<std::string>() == "sweet";
            // The wanted side is used when it exists, else the other: a mapping of "sweet" with
            // only "Hot pepper" stored gives hot.
            const Crop& target = wantsSweet ? (sweet ? *sweet : *hot) : (hot ? *hot : *sweet);

            // The mapping may name a variety to take the unspecified records, but it counts only
            // if the target crop already has it; otherwise the placeholder is used.
            std::optional<QString> fallback;
            if (const auto variety = mapping.find("variety");
                variety != mapping.end() && variety->is_string()) {
                const auto& names = cache.of(target.id);
                if (const auto it = names.constFind(collapsedKey(seed_file::text(*variety)));
                    it != names.constEnd())
                    fallback = *it;
            }
            const QString r = fallback ? *fallback : unspecifiedIdFor(target);

            fold.repointCrop(l->id, target.id);
            for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {l->id})) {
                const QString key = collapsedKey(v.name);
                // Names that stand for no particular variety: the placeholder, the listed ones,
                // and keys such as "jalapeno group" that end in " group".
                const bool dropLike = key == QLatin1String(kUnspecifiedKey) || dropNames.contains(key) ||
                                      key.endsWith(QLatin1String(" group"));
                if (dropLike) {
                    // A variety the user made keeps its own row even under a dropped name. The
                    // plain placeholder is folded whoever made it.
                    if (key != QLatin1String(kUnspecifiedKey) && v.source == SourceKind::user)
                        fold.moveVariety(v.id, target.id);
                    else
                        fold.foldVariety(v.id, r);
                    continue;
                }
                const Crop* destination = &target;
                // The sweet list is asked first, so a listed sweet name stays sweet even when its
                // latin name is a hot species. A variety that fits neither test follows its legacy
                // crop's target.
                if (sweetNames.contains(key))
                    destination = sweet ? sweet : hot;
                else if (hotNames.contains(key) || isHotSpecies(v.latinName))
                    destination = hot ? hot : sweet;
                auto& names = cache.of(destination->id);
                const auto existing = names.constFind(key);
                // A preset variety whose key the destination already has is folded into that one:
                // a legacy "cayenne" joins the existing "cayenne". A variety made by the user is
                // moved instead, even if the name then occurs twice.
                if (existing == names.constEnd() || v.source == SourceKind::user) {
                    fold.moveVariety(v.id, destination->id);
                    // Recorded so that a preset of the same name from a later legacy crop folds
                    // into this row.
                    names.insert(key, v.id);
                } else {
                    fold.foldVariety(v.id, *existing);
                }
            }
            // Comes after the loop, when each variety read from the crop has been moved or folded.
            // The template id is still at hand afterwards because `l` is the copy read before the
            // transaction.
            const bool deleted = fold.deleteCropRow(l->id);
            if (l->defaultCareTemplateId)
                fold.deleteCareTemplateRow(*l->defaultCareTemplateId);
            if (deleted)
                ++folded;
        }
        return folded;
    });
}

// Needs both crops under exactly these names and returns 1 when the Habanero crop row was deleted,
// else 0.
int SeedLoader::mergeHabaneroCropIntoHotPepper() {
    // Kept in a local because `crops`, `hot` and `habanero` all refer to what it holds.
    const auto read = allCrops();
    const std::vector<Crop>& crops = *read;
    const Crop* hot = firstNamed(crops, QStringLiteral("Hot pepper"), true);
    const Crop* habanero = firstNamed(crops, QStringLiteral("Habanero"), true);
    if (!hot || !habanero)
        return 0;
    return m_db.transaction([&] {
        VarietyFold fold(m_db);
        // Looked up before any variety moves, so it can only be a "Habanero" that Hot pepper
        // already had.
        const auto hv = m_db.varieties().selectOne(QStringLiteral("\"crop_id\" = ? AND \"name\" = ?"),
                                                   {hot->id, QStringLiteral("Habanero")});
        fold.repointCrop(habanero->id, hot->id);
        for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {habanero->id})) {
            const QString lower = v.name.toLower();
            // Whole names are compared: "Unspecified" and "Habanero" fold into the existing
            // variety, while "Chocolate Habanero" moves as its own. Without an existing
            // "Habanero", everything moves and nothing is folded.
            if (hv && (lower == QLatin1String("unspecified") || lower == QLatin1String("habanero")))
                fold.foldVariety(v.id, hv->id);
            else
                fold.moveVariety(v.id, hot->id);
        }
        const bool deleted = fold.deleteCropRow(habanero->id);
        if (habanero->defaultCareTemplateId)
            fold.deleteCareTemplateRow(*habanero->defaultCareTemplateId);
        return deleted ? 1 : 0;
    });
}

} // namespace vd
