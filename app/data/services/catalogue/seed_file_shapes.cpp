#include "data/services/catalogue/seed_file_shapes.h"

#include "data/livestock_breed_id_allocator.h"
#include "data/preset_id_allocator.h"
#include "data/preset_ids.h"

#include <QHash>
#include <QStringList>

namespace vd::seed_shapes {

using seed_file::EntryCheck;
using seed_file::entryLabel;
using seed_file::listOf;
using seed_file::text;

namespace {

EntryCheck entryAt(const OrderedJson& list, const char* listKey, std::size_t i, const QString& file) {
    const auto& entry = list.at(i);
    const QString label = entryLabel(listKey, i, entry);
    if (!entry.is_object())
        throw SeedFileError(file, label, {},
                            QStringLiteral("must be an object, not %1").arg(seed_file::typeName(entry)));
    return EntryCheck(file, label, entry);
}

void checkStrings(const EntryCheck& c, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        c.optionalString(key);
}

void checkGrowFacts(const EntryCheck& owner) {
    owner.optionalObject("grow_facts");
    if (!owner.has("grow_facts"))
        return;
    const EntryCheck facts = owner.nested("grow_facts");
    for (auto it = facts.object().begin(); it != facts.object().end(); ++it)
        if (!it->is_null() && !it->is_string())
            facts.fail(QString::fromStdString(it.key()),
                       QStringLiteral("must be a string, not %1").arg(seed_file::typeName(*it)));
}

void checkSourceList(const EntryCheck& owner) {
    owner.optionalArray("source_list");
    if (!owner.has("source_list"))
        return;
    const auto& list = owner.object().at("source_list");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryCheck source = owner.element("source_list", i);
        checkStrings(source, {"name", "url"});
    }
}

// A breed's facts: texts, numbers, yes/no, or a range of numbers {"min", "max"}.
void checkBreedFacts(const EntryCheck& owner) {
    owner.optionalObject("facts");
    if (!owner.has("facts"))
        return;
    const EntryCheck facts = owner.nested("facts");
    for (auto it = facts.object().begin(); it != facts.object().end(); ++it) {
        if (it->is_string() || it->is_number() || it->is_boolean())
            continue;
        const QString key = QString::fromStdString(it.key());
        if (!it->is_object())
            facts.fail(key, QStringLiteral("must be a text, number, boolean or range, not %1")
                                .arg(seed_file::typeName(*it)));
        const EntryCheck range = facts.nested(it.key().c_str());
        range.optionalNumber("min");
        range.optionalNumber("max");
    }
}

// A breed's sources: a name and a web address each; only http and https addresses open.
void checkBreedSources(const EntryCheck& owner) {
    owner.optionalArray("sources");
    if (!owner.has("sources"))
        return;
    const auto& list = owner.object().at("sources");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryCheck source = owner.element("sources", i);
        checkStrings(source, {"name", "url"});
        if (!source.has("url"))
            continue;
        const std::string url = source.object().at("url").get<std::string>();
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0)
            source.fail(QStringLiteral("url"), QStringLiteral("must be an http or https address"));
    }
}

void checkVarietyBody(const EntryCheck& v) {
    v.optionalString("note");
    checkGrowFacts(v);
    checkSourceList(v);
}

// Remembers which entry first gave an id, so a collision names both.
class IdRegistry {
public:
    explicit IdRegistry(QString file)
        : m_file(std::move(file)) {}
    void add(const QString& id, const QString& entry) {
        const auto it = m_owner.constFind(id);
        if (it != m_owner.constEnd())
            throw SeedFileError(m_file, entry, QStringLiteral("name"),
                                QStringLiteral("gives the id \"%1\", already given by %2").arg(id, *it));
        m_owner.insert(id, entry);
    }

private:
    QString m_file;
    QHash<QString, QString> m_owner;
};

} // namespace

void checkCrops(const OrderedJson& top, const QString& file) {
    const auto& crops = listOf(top, "crops", file);
    for (std::size_t i = 0; i < crops.size(); ++i) {
        const EntryCheck c = entryAt(crops, "crops", i, file);
        c.requireString("name");
        c.requireString("category");
        c.requireBool("is_perennial");
        c.requireArray("rules");
        checkStrings(c, {"latin_name", "habit", "also_known_as", "catalog_id"});
        // "season_role" and "region_tags" of another type read as absent, so they are not checked.
        c.optionalObject("grow_guide");
        if (c.has("grow_guide"))
            checkStrings(c.nested("grow_guide"), {"url", "title"});
        c.optionalObject("default_variety");
        if (c.has("default_variety"))
            checkVarietyBody(c.nested("default_variety"));
        c.optionalArray("varieties");
        if (c.has("varieties")) {
            const auto& varieties = c.object().at("varieties");
            for (std::size_t v = 0; v < varieties.size(); ++v) {
                const EntryCheck variety = c.element("varieties", v);
                variety.requireString("name");
                variety.optionalString("latin_name");
                variety.optionalInt("days_to_maturity");
                variety.optionalInt("days_to_maturity_max");
                checkVarietyBody(variety);
            }
        }
        const auto& rules = c.object().at("rules");
        for (std::size_t r = 0; r < rules.size(); ++r) {
            const EntryCheck rule = c.element("rules", r);
            rule.requireString("action");
            rule.requireString("reference");
            rule.requireInt("offset_min_days");
            rule.requireInt("offset_max_days");
            rule.requireString("label");
            rule.optionalString("notes");
        }
    }
}

std::vector<CropIds> allocateCropIds(const OrderedJson& top) {
    PresetIdAllocator allocator;
    std::vector<CropIds> out;
    for (const auto& entry : top.at("crops")) {
        CropIds ids;
        ids.slug = allocator.cropSlug(text(entry.at("name")));
        ids.cropId = PresetIds::cropId(ids.slug);
        ids.templateId = PresetIds::careTemplateId(ids.slug);
        ids.defaultVarietyId = PresetIds::placeholderVarietyId(ids.slug);
        const auto it = entry.find("varieties");
        if (it != entry.end() && !it->is_null())
            for (const auto& variety : *it)
                ids.varietyIds.push_back(allocator.varietyId(ids.slug, text(variety.at("name"))));
        out.push_back(std::move(ids));
    }
    return out;
}

std::vector<QString> allocateLivestockBreedIds(const OrderedJson& top) {
    LivestockBreedIdAllocator allocator;
    std::vector<QString> out;
    for (const auto& entry : top.at("breeds")) {
        // A row that moved to another kind keeps the id it was first shipped with.
        const auto given = entry.find("id");
        if (given != entry.end() && given->is_string() && !text(*given).trimmed().isEmpty())
            out.push_back(text(*given).trimmed());
        else
            out.push_back(allocator.idFor(text(entry.at("kind")), text(entry.at("name"))));
    }
    return out;
}

QString ruleTemplateId(const QString& templateName) {
    return QStringLiteral("preset-") + PresetIds::slug(templateName);
}

void checkCropIds(const OrderedJson& top, const QString& file) {
    const auto& crops = listOf(top, "crops", file);
    const std::vector<CropIds> all = allocateCropIds(top);
    IdRegistry cropIds(file);
    IdRegistry varietyIds(file);
    for (std::size_t i = 0; i < crops.size(); ++i) {
        const auto& entry = crops.at(i);
        const QString label = entryLabel("crops", i, entry);
        cropIds.add(all[i].cropId, label);
        varietyIds.add(all[i].defaultVarietyId, label);
        for (std::size_t v = 0; v < all[i].varietyIds.size(); ++v)
            varietyIds.add(
                all[i].varietyIds[v],
                QStringLiteral("%1 variety \"%2\"").arg(label, text(entry.at("varieties").at(v).at("name"))));
    }
}

void checkTreatmentTypes(const OrderedJson& top, const QString& file) {
    const auto& list = listOf(top, "treatment_types", file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryCheck c = entryAt(list, "treatment_types", i, file);
        c.requireString("name");
        c.requireString("target_kind");
        checkStrings(c, {"active_ingredient", "typical_dosage", "notes", "dose_basis"});
        c.optionalArray("sources");
        c.optionalArray("withdrawals");
        c.optionalInt("withdrawal_period_days");
        c.optionalBool("is_organic");
        c.optionalInt("default_application_count");
        c.optionalInt("default_interval_days");
    }
}

void checkRuleTemplates(const OrderedJson& top, const QString& file) {
    const auto& list = listOf(top, "rule_templates", file);
    IdRegistry ids(file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryCheck c = entryAt(list, "rule_templates", i, file);
        c.requireString("name");
        c.requireString("kind");
        c.requireString("applies_to");
        c.requireObject("trigger_definition");
        checkStrings(c, {"description", "default_time"});
        ids.add(ruleTemplateId(text(c.object().at("name"))), entryLabel("rule_templates", i, c.object()));
    }
}

namespace {
void checkObjectList(const OrderedJson& top, const char* key, bool required, const QString& file,
                     std::initializer_list<const char*> requiredStrings,
                     std::initializer_list<const char*> optionalStrings);
} // namespace

namespace {

// The closed words of a breed row: the finder, the subtitle and the detail compare them exactly,
// so a word outside its list would silently match nothing.
void checkBreedWord(const EntryCheck& c, const char* key, std::initializer_list<const char*> words) {
    if (!c.has(key))
        return;
    const QString value = text(c.object().at(key));
    QStringList allowed;
    for (const char* w : words) {
        if (value == QLatin1String(w))
            return;
        allowed << QStringLiteral("\"%1\"").arg(QLatin1String(w));
    }
    c.fail(QString::fromLatin1(key),
           QStringLiteral("is \"%1\", not one of %2").arg(value, allowed.join(QStringLiteral(", "))));
}

} // namespace

void checkBreeds(const OrderedJson& top, const QString& file) {
    const auto& list = listOf(top, "breeds", file);
    IdRegistry ids(file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryCheck c = entryAt(list, "breeds", i, file);
        c.requireString("id");
        c.requireString("name");
        checkStrings(c, {"kind", "purpose", "egg_color", "egg_color_group", "egg_size", "temperament",
                         "temperament_group", "broody", "broody_group", "size_group", "show_class",
                         "country_of_origin", "conservation_status", "blurb", "source_name", "source_url"});
        c.optionalInt("eggs_per_year_min");
        c.optionalInt("eggs_per_year_max");
        c.optionalNumber("weight_hen_lbs");
        c.optionalNumber("weight_rooster_lbs");
        c.optionalBool("apa_recognized");
        c.optionalInt("apa_year");
        c.optionalBool("heritage");
        c.optionalBool("bantam_only");
        checkBreedWord(c, "kind", {"chicken", "duck", "goose", "turkey", "guinea", "quail", "pheasant"});
        checkBreedWord(c, "purpose", {"egg", "meat", "dual", "ornamental"});
        checkBreedWord(c, "egg_color_group",
                       {"white", "brown", "dark brown", "blue", "green", "blue or green", "other"});
        checkBreedWord(c, "temperament_group", {"calm", "active"});
        checkBreedWord(c, "broody_group", {"often", "sometimes", "rarely"});
        checkBreedWord(c, "size_group", {"light", "medium", "heavy"});
        c.optionalObject("bantam");
        if (c.has("bantam")) {
            const EntryCheck b = c.nested("bantam");
            b.optionalNumber("weight_hen_lbs");
            b.optionalNumber("weight_rooster_lbs");
            checkStrings(b, {"egg_size", "url"});
        }
        ids.add(text(c.object().at("id")), entryLabel("breeds", i, c.object()));
    }
    // Breeds an older release shipped and this one folds into their successor.
    checkObjectList(top, "withdrawn", false, file, {"id", "successor"}, {"name"});
}

void checkLivestockBreeds(const OrderedJson& top, const QString& file) {
    const auto& list = listOf(top, "breeds", file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const EntryCheck c = entryAt(list, "breeds", i, file);
        c.requireString("kind");
        c.requireString("name");
        checkStrings(c, {"id", "also_known_as", "purpose", "origin", "size_class", "temperament",
                         "conservation_status", "blurb"});
        c.optionalBool("heritage");
        checkBreedWord(c, "kind",
                       {"goat", "sheep", "pig", "cow", "rabbit", "alpaca", "donkey", "horse", "llama"});
        checkBreedWord(c, "purpose", {"dairy", "meat", "dual", "fiber", "fur", "pet", "work"});
        checkBreedFacts(c);
        checkBreedSources(c);
    }
    const std::vector<QString> all = allocateLivestockBreedIds(top);
    IdRegistry ids(file);
    for (std::size_t i = 0; i < list.size(); ++i)
        ids.add(all[i], entryLabel("breeds", i, list.at(i)));
}

namespace {

void checkObjectList(const OrderedJson& top, const char* key, bool required, const QString& file,
                     std::initializer_list<const char*> requiredStrings,
                     std::initializer_list<const char*> optionalStrings) {
    const auto it = top.find(key);
    if (it == top.end() || it->is_null()) {
        if (required)
            throw SeedFileError(file, {}, QString::fromLatin1(key), QStringLiteral("is required (an array)"));
        return;
    }
    const auto& list = listOf(top, key, file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list.at(i);
        const QString label = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i);
        if (!entry.is_object())
            throw SeedFileError(file, label, {},
                                QStringLiteral("must be an object, not %1").arg(seed_file::typeName(entry)));
        const EntryCheck c(file, label, entry);
        for (const char* k : requiredStrings)
            c.requireString(k);
        checkStrings(c, optionalStrings);
    }
}

void checkStringList(const OrderedJson& top, const char* key, const QString& file) {
    const auto& list = listOf(top, key, file);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list.at(i).is_string())
            throw SeedFileError(
                file, QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i), {},
                QStringLiteral("must be a string, not %1").arg(seed_file::typeName(list.at(i))));
}

void checkObjectMap(const OrderedJson& map, const QString& file, const QString& key,
                    std::initializer_list<const char*> optionalStrings) {
    if (!map.is_object())
        throw SeedFileError(file, {}, key,
                            QStringLiteral("must be an object, not %1").arg(seed_file::typeName(map)));
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString label = key + QStringLiteral(" \"") + QString::fromStdString(it.key()) + u'"';
        if (!it->is_object())
            throw SeedFileError(file, label, {},
                                QStringLiteral("must be an object, not %1").arg(seed_file::typeName(*it)));
        checkStrings(EntryCheck(file, label, *it), optionalStrings);
    }
}

} // namespace

void checkCropNameRepair(const OrderedJson& top, const QString& file) {
    checkObjectList(top, "renames", true, file, {"from", "to"}, {"latin"});
    checkObjectList(top, "clear_crop_latin", false, file, {"name"}, {"was"});
    checkObjectList(top, "merges", false, file, {"from", "into"}, {"from_latin", "into_latin", "set_aka"});
    checkObjectList(top, "clear_variety_latin", false, file, {}, {"crop", "variety", "was"});
    const auto it = top.find("merge_by_latin");
    if (it == top.end() || !it->is_object())
        throw SeedFileError(file, {}, QStringLiteral("merge_by_latin"),
                            QStringLiteral("is required (an object)"));
    checkStringList(*it, "never_merge_latin", file);
}

void checkPepperConsolidation(const OrderedJson& top, const QString& file) {
    for (const char* key : {"legacy_crops", "hot", "manual_hot", "sweet", "manual_sweet", "drop_varieties"})
        checkStringList(top, key, file);
    const auto it = top.find("unspecified_target");
    if (it == top.end())
        throw SeedFileError(file, {}, QStringLiteral("unspecified_target"),
                            QStringLiteral("is required (an object)"));
    checkObjectMap(*it, file, QStringLiteral("unspecified_target"), {"crop", "variety"});
}

void checkLegacyCatalogIds(const OrderedJson& top, const QString& file) {
    const auto it = top.find("mapped");
    if (it == top.end())
        throw SeedFileError(file, {}, QStringLiteral("mapped"), QStringLiteral("is required (an object)"));
    checkObjectMap(*it, file, QStringLiteral("mapped"), {"catalog_id", "latin"});
}

void checkVarietyReparents(const OrderedJson& top, const QString& file) {
    checkObjectList(top, "reparents", false, file, {},
                    {"from_catalog_id", "from_crop", "to_catalog_id", "to_crop", "variety", "into"});
}

} // namespace vd::seed_shapes
