// Moves preset cole-crop varieties filed under another crop back to the crop their id names.
#include "data/db/garden_database.h"
#include "data/preset_ids.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_entry_text.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/seed_parsers.h"
#include "data/services/catalogue/seed_reference_tables.h"
#include "data/services/catalogue/variety_fold.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>

namespace vd {

namespace {

// The name is what the crops table and the shipped file are searched for, exactly as spelled; the
// slug is what variety ids are tested against.
struct ColeCrop {
    const char* name;
    const char* slug;
};

// In the order a variety's id is tested against them.
constexpr std::array<ColeCrop, 7> kColeCrops{{
    {"Broccoli", "broccoli"},
    {"Cauliflower", "cauliflower"},
    {"Cabbage", "cabbage"},
    {"Brussels sprouts", "brussels-sprouts"},
    {"Kale", "kale"},
    {"Collard greens", "collard-greens"},
    {"Kohlrabi", "kohlrabi"},
}};

using seed_shapes::kCropsFile;

// True for the crop's placeholder id itself or that id followed by a dash and more. The dash keeps
// the slug "kale" from claiming an id that merely runs on in letters, as "kalette" would.
bool idNamesSlug(const QString& varietyId, const QString& slug) {
    const QString plain = PresetIds::placeholderVarietyId(slug);
    return varietyId == plain || varietyId.startsWith(plain + u'-');
}

// A crop of its own whose slug merely starts with the cole slug ("broccoli-raab-rapini" under
// "broccoli") owns ids with that longer prefix: such a variety is not a misfiled cole variety.
bool idBelongsToLongerSlug(const QString& varietyId, const QString& coleSlug,
                           const QSet<QString>& knownSlugs) {
    // With the dash in the prefix, the cole slug itself never counts as a longer one. The answer
    // is only as good as knownSlugs: a slug missing from it is not recognised.
    const QString prefix = coleSlug + u'-';
    for (const QString& slug : knownSlugs)
        if (slug.startsWith(prefix) && idNamesSlug(varietyId, slug))
            return true;
    return false;
}

// "<crop key>|<variety name key>" for every named variety the shipped file lists under a crop, the
// crop keyed both by its catalogue id ("id:") and by its name ("name:").
QSet<QString> shippedVarietyHomes(const OrderedJson& shipped) {
    // Malformed entries are skipped here without complaint; the strict checks run later, once a
    // repair is really needed. An entry "Kale" with catalogue id "k1" and a variety "Red Russian"
    // yields "name:kale|red russian" and "id:k1|red russian".
    QSet<QString> homes;
    for (const auto& entry : seed_file::listOf(shipped, "crops", QString::fromLatin1(kCropsFile))) {
        if (!entry.is_object())
            continue;
        const auto varieties = entry.find("varieties");
        if (varieties == entry.end() || !varieties->is_array())
            continue;
        QStringList cropKeys;
        if (const auto name = entry.find("name"); name != entry.end() && name->is_string())
            cropKeys << QStringLiteral("name:") + catalogue_names::nameKey(seed_file::text(*name));
        if (const auto id = entry.find("catalog_id"); id != entry.end() && id->is_string())
            cropKeys << QStringLiteral("id:") + seed_file::text(*id).trimmed();
        for (const auto& variety : *varieties) {
            const auto name = variety.is_object() ? variety.find("name") : variety.end();
            if (name == variety.end() || !name->is_string())
                continue;
            for (const QString& cropKey : cropKeys)
                homes.insert(cropKey + u'|' + catalogue_names::nameKey(seed_file::text(*name)));
        }
    }
    return homes;
}

// Whether the shipped catalogue files the variety under the crop it sits in now (a variety the
// reconciliation moved there on purpose, whatever crop its id was made from).
bool shippedUnderItsCrop(const Crop& crop, const Variety& variety, const QSet<QString>& homes) {
    // Either key is enough: the catalogue id still matches after the crop was renamed, and the
    // name covers crops without an id or with one the file does not list.
    const QString varietyKey = u'|' + catalogue_names::nameKey(variety.name);
    if (crop.catalogId && homes.contains(QStringLiteral("id:") + crop.catalogId->trimmed() + varietyKey))
        return true;
    return homes.contains(QStringLiteral("name:") + catalogue_names::nameKey(crop.name) + varietyKey);
}

// Holds its own copy of the variety, since the query result it came from is gone by the time the
// repair is written.
struct Misfiled {
    Variety variety;
    int target; // index into kColeCrops
};

using seed_entry::optionalText;

// Creates a cole crop from its shipped entry: care template, crop, default variety, calendar.
QString createColeCrop(GardenDatabase& db, const QString& name, const OrderedJson& entry,
                       const QString& label, const QDateTime& now) {
    // The entry's own fields are checked before the first insert, but each rule only when its turn
    // comes, after other rows are in. The function therefore has to run inside the caller's
    // transaction.
    const seed_file::EntryCheck check(QString::fromLatin1(kCropsFile), label, entry);
    check.requireString("category");
    check.requireBool("is_perennial");
    check.requireArray("rules");
    check.optionalString("latin_name");
    check.optionalString("habit");
    check.optionalString("also_known_as");
    check.optionalObject("grow_guide");
    check.optionalObject("default_variety");

    // All ids below derive from the slug or the crop id built from it, so the rows can refer to
    // each other without reading anything back.
    const QString slug = PresetIds::slug(name);
    const QString templateId = PresetIds::careTemplateId(slug);
    const QString cropId = PresetIds::cropId(slug);
    // The template goes in first because the crop names it as its default; variety and rules
    // follow for the same reason.
    db.careTemplates().insert(CareTemplatesCompanion{.id = templateId,
                                                     .name = name + QStringLiteral(" care"),
                                                     .source = CareTemplateSource::preset,
                                                     .createdAt = now,
                                                     .updatedAt = now});
    CropsCompanion crop;
    crop.id = cropId;
    crop.name = name;
    crop.source = SourceKind::preset;
    crop.defaultCareTemplateId = templateId;
    const std::optional<QString> latin = optionalText(entry, "latin_name");
    // The shipped Latin name wins; the curated table, keyed by lower-cased name, only fills a gap.
    crop.latinName = latin ? latin : seed_tables::curatedLatinName(name.toLower());
    crop.plantUse = seed_parsers::plantUse(seed_file::text(entry.at("category")));
    crop.habit = seed_parsers::growthHabit(optionalText(entry, "habit"));
    crop.alsoKnownAs = optionalText(entry, "also_known_as");
    crop.isPerennial = entry.at("is_perennial").get<bool>();
    // An absent key reaches the parser as a JSON null instead of raising, as at() would.
    crop.seasonRole = seed_parsers::seasonRole(entry.value("season_role", OrderedJson()));
    crop.regionTags = seed_parsers::regionTags(entry.value("region_tags", OrderedJson()));
    const auto guide = entry.find("grow_guide");
    const bool hasGuide = guide != entry.end() && guide->is_object();
    crop.growGuideUrl = hasGuide ? optionalText(*guide, "url") : std::nullopt;
    crop.growGuideTitle = hasGuide ? optionalText(*guide, "title") : std::nullopt;
    crop.rotationFamily = seed_tables::rotationFamily(name.toLower());
    crop.createdAt = now;
    crop.updatedAt = now;
    db.crops().insert(crop);

    const auto defaultVariety = entry.find("default_variety");
    // Points into the entry, or is null when the file gives no default variety object; a default
    // variety is inserted in both cases.
    const OrderedJson* placeholder =
        (defaultVariety != entry.end() && defaultVariety->is_object()) ? &*defaultVariety : nullptr;
    db.varieties().insert(SeedLoader::defaultVarietyCompanion(cropId, name, placeholder, now));

    // Numbers both the label used in check messages and the rule's id, so it must advance once per
    // rule: three rules get the positions 0, 1 and 2.
    int position = 0;
    for (const auto& rule : entry.at("rules")) {
        const seed_file::EntryCheck r = check.element("rules", static_cast<std::size_t>(position));
        r.requireString("action");
        r.requireString("reference");
        r.requireInt("offset_min_days");
        r.requireInt("offset_max_days");
        r.requireString("label");
        r.optionalString("notes");
        db.lifecycleRules().insert(LifecycleRulesCompanion{
            .id = PresetIds::lifecycleRuleId(slug, position),
            .careTemplateId = templateId,
            .action = seed_parsers::lifecycleAction(seed_file::text(rule.at("action"))),
            .reference = seed_parsers::lifecycleReference(seed_file::text(rule.at("reference"))),
            .offsetMinDays = rule.at("offset_min_days").get<std::int64_t>(),
            .offsetMaxDays = rule.at("offset_max_days").get<std::int64_t>(),
            .recurrence = Recurrence::annual,
            .label = seed_file::text(rule.at("label")),
            .notes = optionalText(rule, "notes"),
            .createdAt = now,
            .updatedAt = now,
        });
        ++position;
    }
    return cropId;
}

} // namespace

// Works in two phases: a scan that only collects misfiled varieties and the cole crops they need,
// then one transaction that finds or creates those crops and refiles the varieties. Returns how
// many varieties were written, 0 when there was nothing to do.
int SeedLoader::repairColeCropVarietyMisattribution() {
    // The shared pointer is kept in a local because crops refers to the list it owns.
    const auto read = allCrops();
    const std::vector<Crop>& crops = *read;
    QSet<QString> knownSlugs;
    for (const Crop& c : crops)
        knownSlugs.insert(PresetIds::slug(c.name));

    std::vector<Misfiled> misfiled;
    std::vector<int> targets;
    std::shared_ptr<const OrderedJson> shipped; // read only once a candidate is found
    QSet<QString> homes;
    // Besides loading the file, the first call adds its crop names to knownSlugs and fills homes.
    // Both must have happened before the second slug test and the homes test in the scan; later
    // calls just return the file.
    const auto loadShipped = [&]() -> const OrderedJson& {
        if (!shipped) {
            shipped = shippedCropsFile();
            for (const auto& entry : seed_file::listOf(*shipped, "crops", QString::fromLatin1(kCropsFile))) {
                const auto name = entry.find("name");
                if (entry.is_object() && name != entry.end() && name->is_string())
                    knownSlugs.insert(PresetIds::slug(seed_file::text(*name)));
            }
            homes = shippedVarietyHomes(*shipped);
        }
        return *shipped;
    };

    for (const Crop& crop : crops) {
        const QString ownSlug = PresetIds::slug(crop.name);
        for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {crop.id})) {
            for (int t = 0; t < static_cast<int>(kColeCrops.size()); ++t) {
                const QString slug = QString::fromLatin1(kColeCrops[t].slug);
                // Skips a slug whose crop the variety already sits in, and slugs the id does not
                // name.
                if (slug == ownSlug || !idNamesSlug(v.id, slug))
                    continue;
                // A placeholder id names its crop exactly, so outside that crop it is misfiled
                // with no further test. Only longer ids can belong to another crop or have been
                // moved on purpose.
                if (v.id != PresetIds::placeholderVarietyId(slug)) {
                    // Tried first with the slugs from the table alone, which can settle the matter
                    // without loading the file.
                    if (idBelongsToLongerSlug(v.id, slug, knownSlugs))
                        break;
                    loadShipped();
                    // Asked again because loading may have added slugs: a crop such as
                    // "broccoli-raab-rapini" that has no row in the table but is in the shipped
                    // file is recognised only now.
                    if (idBelongsToLongerSlug(v.id, slug, knownSlugs))
                        break;
                    // A reparented variety keeps the id of its old crop; the catalogue decides.
                    if (shippedUnderItsCrop(crop, v, homes))
                        break;
                }
                misfiled.push_back(Misfiled{v, t});
                // Keeps each target once, so a missing cole crop is created a single time however
                // many varieties need it.
                if (std::find(targets.begin(), targets.end(), t) == targets.end())
                    targets.push_back(t);
                // The first matching cole crop settles it; a variety is collected at most once.
                break;
            }
        }
    }
    // Leaves before the strict check of the file and before any transaction when nothing is
    // misfiled.
    if (misfiled.empty())
        return 0;

    const QString file = QString::fromLatin1(kCropsFile);
    // The pointers lead into the JSON that shipped keeps alive until the function returns. If two
    // entries share a name, the later one replaces the earlier.
    QHash<QString, std::pair<const OrderedJson*, QString>> entries;
    std::size_t index = 0;
    // All entries are validated before anything is written, so a malformed one stops the repair
    // with the database untouched.
    for (const auto& entry : seed_file::listOf(loadShipped(), "crops", file)) {
        const seed_file::EntryCheck check(file, seed_file::entryLabel("crops", index, entry), entry);
        if (!entry.is_object())
            check.fail(QStringLiteral("crops"), QStringLiteral("is not an object"));
        check.requireString("name");
        entries.insert(seed_file::text(entry.at("name")),
                       {&entry, seed_file::entryLabel("crops", index, entry)});
        ++index;
    }
    const QDateTime now = Clock::now();

    // New crops and moved varieties belong to one transaction, so an exception on the way does not
    // leave a created crop without the varieties meant for it.
    return m_db.transaction([&] {
        QHash<int, QString> targetCrop;
        for (const int t : targets) {
            const QString name = QString::fromLatin1(kColeCrops[t].name);
            // An existing row is preferred, whatever its id; the shipped entry is used only when
            // no crop has exactly this name.
            const auto existing = m_db.crops().selectOne(QStringLiteral("\"name\" = ?"), {name});
            if (existing) {
                targetCrop.insert(t, existing->id);
                continue;
            }
            // A name found in neither place is left out of targetCrop, which the loop below turns
            // into an error.
            if (const auto entry = entries.constFind(name); entry != entries.constEnd())
                targetCrop.insert(t, createColeCrop(m_db, name, *entry->first, entry->second, now));
        }

        VarietyFold fold(m_db);
        int repaired = 0;
        for (const Misfiled& m : misfiled) {
            const auto target = targetCrop.constFind(m.target);
            if (target == targetCrop.constEnd())
                throw std::runtime_error(QStringLiteral("No crop named \"%1\" to file the variety %2 under")
                                             .arg(QLatin1String(kColeCrops[m.target].name), m.variety.id)
                                             .toStdString());
            const QString lowerName = m.variety.name.toLower();
            std::optional<QString> sameName;
            // Read anew for each variety, so earlier moves in this loop count. If two misfiled
            // varieties are both called "Lacinato" and Kale has none, the first is moved there and
            // the second is folded into it. The id test keeps a variety from being folded into
            // itself.
            for (const Variety& v : m_db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {*target}))
                if (v.id != m.variety.id && v.name.toLower() == lowerName) {
                    sameName = v.id;
                    break;
                }
            const bool written = sameName ? fold.foldVariety(m.variety.id, *sameName)
                                          : fold.moveVariety(m.variety.id, *target);
            // Counts only what the fold reports as written, so the result can be lower than the
            // number collected.
            if (written)
                ++repaired;
        }
        return repaired;
    });
}

} // namespace vd
