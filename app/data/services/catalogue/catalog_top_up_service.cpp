#include "data/services/catalogue/catalog_top_up_service.h"

#include "data/db/garden_database.h"
#include "data/helpers/crash_log.h"
#include "data/helpers/new_uuid.h"
#include "data/preset_ids.h"
#include "data/services/catalogue/catalogue_name_keys.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_loader.h"
#include "data/services/catalogue/seed_parsers.h"
#include "data/services/catalogue/seed_reference_tables.h"
#include "data/services/catalogue/variety_fold.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/plantings_table.h"
#include "platform/clock.h"

#include <QHash>
#include <QRegularExpression>

namespace vd {

namespace {

using catalogue_names::nameKey;

// Crops inserted per transaction by the top-up.
constexpr std::size_t kTopUpBatchSize = 50;

const QString& cropsFile() {
    static const QString file = QString::fromLatin1(seed_shapes::kCropsFile);
    return file;
}

QString entryLabelOf(const OrderedJson& object) {
    const auto name = object.find("name");
    if (name != object.end() && name->is_string())
        return u'"' + QString::fromStdString(name->get<std::string>()) + u'"';
    return {};
}

[[noreturn]] void wrongType(const OrderedJson& object, const char* key, const char* expected) {
    const auto it = object.find(key);
    const QString found = it == object.end() ? QStringLiteral("missing") : seed_file::typeName(*it);
    throw SeedFileError(cropsFile(), entryLabelOf(object), QString::fromLatin1(key),
                        QStringLiteral("must be %1, not %2").arg(QLatin1String(expected), found));
}

// The value under key, or nullptr when it is missing or null.
const OrderedJson* present(const OrderedJson& object, const char* key) {
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString requiredTopUpText(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (!v || !v->is_string())
        wrongType(object, key, "text");
    return QString::fromStdString(v->get<std::string>());
}

std::optional<QString> optionalTopUpText(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        wrongType(object, key, "text or null");
    return QString::fromStdString(v->get<std::string>());
}

bool requiredBool(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (!v || !v->is_boolean())
        wrongType(object, key, "a boolean");
    return v->get<bool>();
}

std::optional<bool> optionalBool(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean())
        wrongType(object, key, "a boolean or null");
    return v->get<bool>();
}

std::int64_t requiredInt(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (!v || !v->is_number_integer())
        wrongType(object, key, "an integer");
    return v->get<std::int64_t>();
}

const OrderedJson* optionalObject(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (v && !v->is_object())
        wrongType(object, key, "an object or null");
    return v;
}

const OrderedJson* optionalArray(const OrderedJson& object, const char* key) {
    const OrderedJson* v = present(object, key);
    if (v && !v->is_array())
        wrongType(object, key, "an array or null");
    return v;
}

// A text that is not blank, or any other non-null value (0 and false count).
bool hasValue(const OrderedJson* v) {
    if (!v || v->is_null())
        return false;
    if (v->is_string())
        return !QString::fromStdString(v->get<std::string>()).trimmed().isEmpty();
    return true;
}

std::optional<QString> trimmedOptional(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    return text->trimmed();
}

QString varietyPresetId(const QString& cropName, const QString& varietyName) {
    return QStringLiteral("preset-var-") + PresetIds::slug(cropName) + u'-' + PresetIds::slug(varietyName);
}

bool varietyIdTaken(GardenDatabase& db, const QString& id) {
    return db.varieties().count(QStringLiteral("\"id\" = ?"), {id}) > 0;
}

std::vector<Variety> varietiesOf(GardenDatabase& db, const QString& cropId) {
    return db.varieties().select(QStringLiteral("\"crop_id\" = ?"), {cropId});
}

CatalogTopUpCandidate candidateOf(const OrderedJson& entry, const QString& name,
                                  const std::optional<QString>& latin) {
    CatalogTopUpCandidate c;
    c.name = name;
    c.latinName = latin;
    c.plantUse = seed_parsers::plantUse(requiredTopUpText(entry, "category"));
    c.habit = seed_parsers::growthHabit(optionalTopUpText(entry, "habit"));
    c.isPerennial = requiredBool(entry, "is_perennial");
    c.entry = entry;
    return c;
}

// Keys met once keep their value; keys met again are dropped at the end.
template <class V> class UniqueIndex {
public:
    void add(const QString& key, const V& value) {
        if (key.isEmpty() || m_ambiguous.contains(key))
            return;
        if (m_values.contains(key)) {
            m_ambiguous.insert(key);
            m_values.remove(key);
            return;
        }
        m_values.insert(key, value);
    }
    const V* find(const QString& key) const {
        const auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? nullptr : &*it;
    }

private:
    QHash<QString, V> m_values;
    QSet<QString> m_ambiguous;
};

// A latin name carrying a cultivar in single quotes.
bool _isCultivarLatin(const QString& latinKey) {
    return latinKey.contains(u'\'');
}

// Stored varieties of one crop with their match keys worked out once.
class StoredVarieties {
public:
    explicit StoredVarieties(const std::vector<Variety>& varieties)
        : m_varieties(varieties) {
        for (const Variety& v : m_varieties) {
            m_nameKeys.push_back(catalog_matching::_varietyNameKeys(v.name));
            m_latinKeys.push_back(catalog_matching::_latinKey(v.latinName));
        }
    }

    const Variety* match(const OrderedJson& shipped) const {
        const std::optional<QString> latin =
            catalog_matching::_latinKey(optionalTopUpText(shipped, "latin_name"));
        if (latin && _isCultivarLatin(*latin))
            for (std::size_t i = 0; i < m_varieties.size(); ++i)
                if (m_latinKeys[i] && _isCultivarLatin(*m_latinKeys[i]) && *m_latinKeys[i] == *latin)
                    return &m_varieties[i];
        const QSet<QString> keys = catalog_matching::_varietyNameKeys(requiredTopUpText(shipped, "name"));
        for (std::size_t i = 0; i < m_varieties.size(); ++i)
            if (m_nameKeys[i].intersects(keys))
                return &m_varieties[i];
        return nullptr;
    }

private:
    const std::vector<Variety>& m_varieties;
    std::vector<QSet<QString>> m_nameKeys;
    std::vector<std::optional<QString>> m_latinKeys;
};

// The text grow facts the enrichment fills: stored column, shipped "grow_facts" key.
struct TextFact {
    Value<std::optional<QString>> VarietiesCompanion::*patchField;
    std::optional<QString> Variety::*storedField;
    const char* factKey;
};

const std::vector<TextFact>& textFacts() {
    static const std::vector<TextFact> facts{
        {&VarietiesCompanion::plantSpacing, &Variety::plantSpacing, "plant_spacing"},
        {&VarietiesCompanion::seedDepth, &Variety::seedDepth, "seed_depth"},
        {&VarietiesCompanion::idealTemp, &Variety::idealTemp, "ideal_temp"},
        {&VarietiesCompanion::sunExposure, &Variety::sunExposure, "sun"},
        {&VarietiesCompanion::sproutDays, &Variety::sproutDays, "sprout_days"},
    };
    return facts;
}

// Those written after the frost flag, in table order.
const std::vector<TextFact>& laterTextFacts() {
    static const std::vector<TextFact> facts{
        {&VarietiesCompanion::hardinessZoneMin, &Variety::hardinessZoneMin, "hardiness_zone_min"},
        {&VarietiesCompanion::hardinessZoneMax, &Variety::hardinessZoneMax, "hardiness_zone_max"},
        {&VarietiesCompanion::pollinationNote, &Variety::pollinationNote, "pollination_note"},
        {&VarietiesCompanion::ripeningSeason, &Variety::ripeningSeason, "ripening_season"},
        {&VarietiesCompanion::matureSize, &Variety::matureSize, "mature_size"},
        {&VarietiesCompanion::yearsToBearing, &Variety::yearsToBearing, "years_to_bearing"},
        {&VarietiesCompanion::chillHours, &Variety::chillHours, "chill_hours"},
        {&VarietiesCompanion::soilPh, &Variety::soilPh, "soil_ph"},
        {&VarietiesCompanion::soilTexture, &Variety::soilTexture, "soil_texture"},
        {&VarietiesCompanion::soilDrainage, &Variety::soilDrainage, "soil_drainage"},
        {&VarietiesCompanion::sourceName, &Variety::sourceName, "source"},
        {&VarietiesCompanion::sourceUrl, &Variety::sourceUrl, "url"},
    };
    return facts;
}

// The columns of `stored` that the shipped variety can fill; none when nothing is to fill.
std::optional<VarietiesCompanion> enrichmentOf(const Variety& stored, const OrderedJson& shipped) {
    VarietiesCompanion patch;
    bool any = false;
    static const OrderedJson kNoFacts = OrderedJson::object();
    const OrderedJson* factsPtr = optionalObject(shipped, "grow_facts");
    const OrderedJson& facts = factsPtr ? *factsPtr : kNoFacts;
    const std::optional<QString> frost = optionalTopUpText(facts, "frost_hardy");

    if (hasValue(present(shipped, "latin_name"))) {
        const QString latin = requiredTopUpText(shipped, "latin_name");
        if (!stored.latinName || (*stored.latinName != latin && stored.source != SourceKind::user)) {
            patch.latinName = latin;
            any = true;
        }
    }
    if (!stored.daysToMaturity && hasValue(present(shipped, "days_to_maturity"))) {
        patch.daysToMaturity = requiredInt(shipped, "days_to_maturity");
        any = true;
    }
    if (!stored.daysToMaturityMax && hasValue(present(shipped, "days_to_maturity_max"))) {
        patch.daysToMaturityMax = requiredInt(shipped, "days_to_maturity_max");
        any = true;
    }
    const auto fill = [&](const std::vector<TextFact>& list) {
        for (const TextFact& f : list)
            if (!(stored.*f.storedField) && hasValue(present(facts, f.factKey))) {
                patch.*f.patchField = requiredTopUpText(facts, f.factKey);
                any = true;
            }
    };
    fill(textFacts());
    if (!stored.frostHardy && frost) {
        patch.frostHardy = frost->toLower() == QLatin1String("yes");
        any = true;
    }
    fill(laterTextFacts());
    if ((!stored.notes || stored.notes->trimmed().isEmpty()) && hasValue(present(shipped, "note"))) {
        patch.notes = requiredTopUpText(shipped, "note");
        any = true;
    }
    if (!any)
        return std::nullopt;
    return patch;
}

// What a shipped entry says a crop should be called.
struct ShippedNames {
    std::optional<QString> aka;
    std::optional<QString> latin;
    QString name;
};

// What a shipped entry says a crop is.
struct ShippedCategory {
    PlantUse cat = PlantUse::vegetable;
    GrowthHabit habit = GrowthHabit::unknown;
    bool perennial = false;
};

} // namespace

// ---- Matching ----

namespace catalog_matching {

std::optional<QString> _latinKey(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QString key = text->trimmed().toLower();
    key.replace(QChar(0x2018), u'\'').replace(QChar(0x2019), u'\'');
    key = key.simplified();
    if (key.isEmpty())
        return std::nullopt;
    return key;
}

QSet<QString> _varietyNameKeys(const QString& name) {
    static const QRegularExpression tail(QStringLiteral("^(.*?)\\s*\\((.*)\\)\\s*$"));
    QSet<QString> keys;
    const QString n = nameKey(name);
    if (!n.isEmpty())
        keys.insert(n);
    const QRegularExpressionMatch m = tail.match(n);
    if (m.hasMatch()) {
        const QString head = m.captured(1).trimmed();
        if (!head.isEmpty())
            keys.insert(head);
        static const QRegularExpression separators(QStringLiteral("[,/]"));
        for (const QString& piece : m.captured(2).split(separators)) {
            const QString p = piece.trimmed();
            if (!p.isEmpty())
                keys.insert(p);
        }
    }
    return keys;
}

std::optional<QString> _hybridPrimaryLatin(const QString& latinKey) {
    const QString times(QChar(0x00D7));
    const QStringList marks{QString(u' ') + times + u' ', times, QStringLiteral(" x ")};
    for (const QString& mark : marks) {
        const qsizetype at = latinKey.indexOf(mark);
        if (at >= 1)
            return latinKey.left(at).trimmed();
    }
    if (latinKey.endsWith(QLatin1String(" hybrid")))
        return latinKey.chopped(7).trimmed();
    return std::nullopt;
}

const Variety* _matchShippingVariety(const std::vector<Variety>& stored, const OrderedJson& shipped) {
    return StoredVarieties(stored).match(shipped);
}

} // namespace catalog_matching

// ---- Shared ----

std::vector<OrderedJson> CatalogTopUpService::_loadShipping() {
    const OrderedJson top = seed_file::loadObject(cropsFile());
    const OrderedJson& crops = seed_file::listOf(top, "crops", cropsFile());
    std::vector<OrderedJson> out;
    out.reserve(crops.size());
    for (std::size_t i = 0; i < crops.size(); ++i) {
        if (!crops[i].is_object())
            throw SeedFileError(
                cropsFile(), QStringLiteral("crops[%1]").arg(i), {},
                QStringLiteral("must be an object, not %1").arg(seed_file::typeName(crops[i])));
        out.push_back(crops[i]);
    }
    return out;
}

std::optional<QString> CatalogTopUpService::_effectiveLatin(const OrderedJson& entry) {
    if (const std::optional<QString> latin = optionalTopUpText(entry, "latin_name");
        latin && !latin->trimmed().isEmpty())
        return latin->trimmed();
    const QString key = nameKey(requiredTopUpText(entry, "name"));
    if (key.isEmpty())
        return std::nullopt;
    return seed_tables::curatedLatinName(key);
}

std::map<QString, Crop>
CatalogTopUpService::_uniqueBy(const std::vector<Crop>& crops,
                               const std::function<std::optional<QString>(const Crop&)>& key) {
    std::map<QString, Crop> out;
    QSet<QString> ambiguous;
    for (const Crop& crop : crops) {
        const QString k = nameKey(key(crop));
        if (k.isEmpty())
            continue;
        if (out.count(k) || ambiguous.contains(k)) {
            ambiguous.insert(k);
            continue;
        }
        out.emplace(k, crop);
    }
    for (const QString& k : ambiguous)
        out.erase(k);
    return out;
}

// ---- New crops ----

std::vector<CatalogTopUpCandidate> CatalogTopUpService::preview() {
    const std::vector<OrderedJson> shipping = _loadShipping();
    QSet<QString> catalogIds;
    QSet<QString> knownKeys;
    for (const Crop& crop : m_db.crops().all()) {
        // A crop with a catalogue identity is matched by it alone, never by name.
        if (crop.catalogId && !crop.catalogId->isEmpty()) {
            catalogIds.insert(*crop.catalogId);
            continue;
        }
        if (const QString n = nameKey(crop.name); !n.isEmpty())
            knownKeys.insert(n);
        if (const QString l = nameKey(crop.latinName); !l.isEmpty())
            knownKeys.insert(l);
    }

    std::vector<CatalogTopUpCandidate> out;
    for (const OrderedJson& entry : shipping) {
        const QString name = requiredTopUpText(entry, "name").trimmed();
        const std::optional<QString> latin = _effectiveLatin(entry);
        const std::optional<QString> id = trimmedOptional(optionalTopUpText(entry, "catalog_id"));
        if (id && !id->isEmpty() && catalogIds.contains(*id))
            continue;
        if (knownKeys.contains(name.toLower()))
            continue;
        if (latin && !latin->isEmpty() && knownKeys.contains(latin->toLower()))
            continue;
        out.push_back(candidateOf(entry, name, latin));
    }
    return out;
}

int CatalogTopUpService::apply(const std::vector<CatalogTopUpCandidate>& candidates) {
    if (candidates.empty())
        return 0;
    const QDateTime now = Clock::now();
    int inserted = 0;
    for (std::size_t start = 0; start < candidates.size(); start += kTopUpBatchSize) {
        const std::size_t end = std::min(candidates.size(), start + kTopUpBatchSize);
        int batchInserted = 0;
        m_db.transaction([&] {
            for (std::size_t i = start; i < end; ++i) {
                const CatalogTopUpCandidate& candidate = candidates[i];
                try {
                    m_db.transaction([&] { _insertCandidate(candidate, now); });
                    ++batchInserted;
                } catch (...) {
                    CrashLog::instance().log(QStringLiteral("catalog top-up: skipped crop \"") +
                                                 candidate.name + u'"',
                                             std::current_exception());
                }
            }
        });
        // Counted once the batch is committed: a batch that fails to commit wrote nothing.
        inserted += batchInserted;
    }
    return inserted;
}

int CatalogTopUpService::addByName(const QSet<QString>& names) {
    if (names.isEmpty())
        return 0;
    QSet<QString> wanted;
    for (const QString& n : names)
        wanted.insert(nameKey(n));
    QSet<QString> existing;
    for (const ResultRow& row : m_db.select(QStringLiteral("SELECT name FROM crops")))
        existing.insert(nameKey(row.text(QStringLiteral("name"))));

    std::vector<CatalogTopUpCandidate> candidates;
    for (const OrderedJson& entry : _loadShipping()) {
        const QString name = requiredTopUpText(entry, "name");
        const QString key = nameKey(name);
        if (!wanted.contains(key) || existing.contains(key))
            continue;
        candidates.push_back(candidateOf(entry, name.trimmed(), _effectiveLatin(entry)));
    }
    return apply(candidates);
}

void CatalogTopUpService::_insertCandidate(const CatalogTopUpCandidate& candidate, const QDateTime& now) {
    const OrderedJson& entry = candidate.entry;
    const QString cropId = SeedLoader::presetCropId(candidate.name);
    const QString templateId = SeedLoader::presetCropTemplateId(candidate.name);

    m_db.careTemplates().insert(CareTemplatesCompanion{.id = templateId,
                                                       .name = candidate.name + QStringLiteral(" care"),
                                                       .source = CareTemplateSource::preset,
                                                       .createdAt = now,
                                                       .updatedAt = now});

    CropsCompanion crop;
    crop.id = cropId;
    crop.name = candidate.name;
    crop.latinName = candidate.latinName;
    crop.plantUse = candidate.plantUse;
    crop.habit = candidate.habit;
    crop.isPerennial = candidate.isPerennial;
    crop.defaultCareTemplateId = templateId;
    crop.source = SourceKind::preset;
    crop.alsoKnownAs = optionalTopUpText(entry, "also_known_as");
    const OrderedJson* guide = optionalObject(entry, "grow_guide");
    crop.growGuideUrl = guide ? optionalTopUpText(*guide, "url") : std::nullopt;
    crop.growGuideTitle = guide ? optionalTopUpText(*guide, "title") : std::nullopt;
    crop.createdAt = now;
    crop.updatedAt = now;
    m_db.crops().insert(crop);

    // A preset variety id that another crop's variety already holds is left to it.
    const QString defaultId = SeedLoader::presetCropVarietyId(candidate.name);
    std::optional<QString> defaultOverride;
    if (const auto existing = m_db.varieties().findById(defaultId); existing && existing->cropId != cropId)
        defaultOverride = newUuid();
    m_db.varieties().insert(SeedLoader::defaultVarietyCompanion(
        cropId, candidate.name, optionalObject(entry, "default_variety"), now, defaultOverride));

    if (const OrderedJson* named = optionalArray(entry, "varieties")) {
        for (const OrderedJson& variety : *named) {
            // Held by another crop's variety, or by one of this crop's whose name gives the same
            // slug ("Roma" and "roma"): a fresh id keeps both rather than losing the whole crop.
            QString id = varietyPresetId(candidate.name, requiredTopUpText(variety, "name"));
            if (varietyIdTaken(m_db, id))
                id = newUuid();
            m_db.varieties().insert(SeedLoader::namedVarietyCompanion(cropId, id, now, variety));
        }
    }

    const OrderedJson* rules = present(entry, "rules");
    if (!rules || !rules->is_array())
        wrongType(entry, "rules", "an array");
    for (const OrderedJson& rule : *rules) {
        LifecycleRulesCompanion r;
        r.id = newUuid();
        r.careTemplateId = templateId;
        r.action = SeedLoader::parseLifecycleAction(requiredTopUpText(rule, "action"));
        r.reference = SeedLoader::parseLifecycleReference(requiredTopUpText(rule, "reference"));
        r.offsetMinDays = requiredInt(rule, "offset_min_days");
        r.offsetMaxDays = requiredInt(rule, "offset_max_days");
        r.label = requiredTopUpText(rule, "label");
        r.notes = optionalTopUpText(rule, "notes");
        r.recurrence = Recurrence::annual;
        m_db.lifecycleRules().insert(r);
    }
}

// ---- Varieties ----

std::vector<CatalogVarietyAddition> CatalogTopUpService::previewNewVarieties() {
    const std::vector<OrderedJson> shipping = _loadShipping();
    const std::vector<Crop> crops = m_db.crops().all();
    const auto byCatalogId = _uniqueBy(crops, [](const Crop& c) { return c.catalogId; });
    const auto byName = _uniqueBy(crops, [](const Crop& c) { return std::optional<QString>(c.name); });
    const auto byLatin = _uniqueBy(crops, [](const Crop& c) { return c.latinName; });
    const auto lookup = [](const std::map<QString, Crop>& index, const QString& key) -> const Crop* {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &it->second;
    };

    // Ids this run gives out, so that the preview lists only what the insert can write.
    QSet<QString> claimedIds;
    std::vector<CatalogVarietyAddition> out;
    for (const OrderedJson& entry : shipping) {
        const OrderedJson* varieties = optionalArray(entry, "varieties");
        if (!varieties || varieties->empty())
            continue;
        const QString name = requiredTopUpText(entry, "name").trimmed();
        const std::optional<QString> latin = _effectiveLatin(entry);
        const std::optional<QString> id = trimmedOptional(optionalTopUpText(entry, "catalog_id"));

        const Crop* target = id && !id->isEmpty() ? lookup(byCatalogId, *id) : nullptr;
        if (!target)
            target = lookup(byName, name.toLower());
        if (!target && latin && !latin->isEmpty())
            target = lookup(byLatin, latin->toLower());
        if (!target)
            continue;

        const std::vector<Variety> storedRows = varietiesOf(m_db, target->id);
        const StoredVarieties stored(storedRows);
        CatalogVarietyAddition addition{target->id, target->name, name, {}};
        for (const OrderedJson& variety : *varieties) {
            if (stored.match(variety))
                continue;
            // A shipped variety whose preset id is already held (by a variety this crop does not
            // recognise, or one of another crop) cannot be inserted: it is not offered.
            const QString varietyId = varietyPresetId(name, requiredTopUpText(variety, "name"));
            if (claimedIds.contains(varietyId) || varietyIdTaken(m_db, varietyId))
                continue;
            claimedIds.insert(varietyId);
            addition.missing.push_back(variety);
        }
        if (!addition.missing.empty())
            out.push_back(std::move(addition));
    }
    return out;
}

int CatalogTopUpService::addNewVarieties(const std::vector<CatalogVarietyAddition>& additions) {
    if (additions.empty())
        return 0;
    const QDateTime now = Clock::now();
    int count = 0;
    m_db.transaction([&] {
        for (const CatalogVarietyAddition& addition : additions) {
            for (const OrderedJson& variety : addition.missing) {
                const QString varietyName =
                    variety.is_object() && variety.contains("name") && variety["name"].is_string()
                        ? QString::fromStdString(variety["name"].get<std::string>())
                        : QString();
                try {
                    const QString id =
                        varietyPresetId(addition.shippedName, requiredTopUpText(variety, "name"));
                    // A taken id is left alone and not counted: the count is what was written.
                    if (varietyIdTaken(m_db, id))
                        continue;
                    m_db.transaction([&] {
                        m_db.varieties().insert(
                            SeedLoader::namedVarietyCompanion(addition.cropId, id, now, variety));
                    });
                    ++count;
                } catch (...) {
                    CrashLog::instance().log(QStringLiteral("addNewVarieties: ") + addition.cropName +
                                                 QStringLiteral(" / ") + varietyName,
                                             std::current_exception());
                }
            }
        }
    });
    return count;
}

std::vector<CatalogVarietyPatch>
CatalogTopUpService::_computeEnrichments(const std::vector<OrderedJson>& shipping) {
    const std::vector<Crop> crops = m_db.crops().all();
    const auto byCatalogId = _uniqueBy(crops, [](const Crop& c) { return c.catalogId; });
    QHash<QString, std::size_t> byName;
    QHash<QString, std::vector<std::size_t>> byLatin;
    for (std::size_t i = 0; i < crops.size(); ++i) {
        const QString n = nameKey(crops[i].name);
        if (!n.isEmpty() && !byName.contains(n))
            byName.insert(n, i);
        const QString l = nameKey(crops[i].latinName);
        if (l.isEmpty())
            continue;
        byLatin[l].push_back(i);
        if (const std::optional<QString> primary = catalog_matching::_hybridPrimaryLatin(l);
            primary && !primary->isEmpty())
            byLatin[*primary].push_back(i);
    }

    QSet<QString> seen;
    std::vector<CatalogVarietyPatch> patches;
    for (const OrderedJson& entry : shipping) {
        std::vector<OrderedJson> items;
        if (const OrderedJson* dv = present(entry, "default_variety"); dv && dv->is_object())
            items.push_back(OrderedJson{{"name", "Unspecified"},
                                        {"note", dv->value("note", OrderedJson())},
                                        {"grow_facts", dv->value("grow_facts", OrderedJson())}});
        if (const OrderedJson* named = optionalArray(entry, "varieties"))
            for (const OrderedJson& v : *named)
                items.push_back(v);
        if (items.empty())
            continue;

        const QString name = requiredTopUpText(entry, "name").trimmed();
        const std::optional<QString> latin = _effectiveLatin(entry);
        const std::optional<QString> id = trimmedOptional(optionalTopUpText(entry, "catalog_id"));

        std::vector<const Crop*> targets;
        if (id && !id->isEmpty())
            if (const auto it = byCatalogId.find(*id); it != byCatalogId.end())
                targets.push_back(&it->second);
        if (targets.empty()) {
            QSet<QString> added;
            const auto add = [&](std::size_t i) {
                if (!added.contains(crops[i].id)) {
                    added.insert(crops[i].id);
                    targets.push_back(&crops[i]);
                }
            };
            if (const auto it = byName.constFind(name.toLower()); it != byName.constEnd())
                add(*it);
            if (latin && !latin->isEmpty())
                if (const auto it = byLatin.constFind(latin->toLower()); it != byLatin.constEnd())
                    for (std::size_t i : *it)
                        add(i);
        }

        for (const Crop* target : targets) {
            if (seen.contains(target->id))
                continue;
            seen.insert(target->id);
            const std::vector<Variety> storedRows = varietiesOf(m_db, target->id);
            const StoredVarieties stored(storedRows);
            for (const OrderedJson& item : items) {
                const Variety* v = stored.match(item);
                if (!v)
                    continue;
                if (std::optional<VarietiesCompanion> patch = enrichmentOf(*v, item))
                    patches.push_back({v->id, std::move(*patch)});
            }
        }
    }
    return patches;
}

std::vector<QString>
CatalogTopUpService::_computeMushroomCategoryFixes(const std::vector<OrderedJson>& shipping) {
    QSet<QString> mushrooms;
    for (const OrderedJson& entry : shipping)
        if (requiredTopUpText(entry, "category") == QLatin1String("mushroom"))
            mushrooms.insert(nameKey(requiredTopUpText(entry, "name")));
    if (mushrooms.isEmpty())
        return {};
    std::vector<QString> out;
    for (const Crop& crop : m_db.crops().all())
        if (crop.plantUse != PlantUse::mushroom && mushrooms.contains(nameKey(crop.name)))
            out.push_back(crop.id);
    return out;
}

int CatalogTopUpService::enrichExistingVarieties() {
    const std::vector<OrderedJson> shipping = _loadShipping();
    const std::vector<CatalogVarietyPatch> patches = _computeEnrichments(shipping);
    const std::vector<QString> fixes = _computeMushroomCategoryFixes(shipping);
    if (patches.empty() && fixes.empty())
        return 0;
    const QDateTime now = Clock::now();
    int written = 0;
    m_db.transaction([&] {
        for (const CatalogVarietyPatch& p : patches) {
            VarietiesCompanion values = p.patch;
            values.updatedAt = now;
            written += m_db.varieties().update(values, QStringLiteral("\"id\" = ?"), {p.id}) > 0 ? 1 : 0;
        }
        for (const QString& id : fixes)
            written += m_db.crops().update(CropsCompanion{.plantUse = PlantUse::mushroom, .updatedAt = now},
                                           QStringLiteral("\"id\" = ?"), {id}) > 0
                           ? 1
                           : 0;
    });
    return written;
}

int CatalogTopUpService::previewVarietyEnrichments() {
    // The mushroom moves are counted too, so the dry run reports what the step will write.
    const std::vector<OrderedJson> shipping = _loadShipping();
    return static_cast<int>(_computeEnrichments(shipping).size() +
                            _computeMushroomCategoryFixes(shipping).size());
}

// ---- Names, alternative names and categories ----

int CatalogTopUpService::renameStalePresetCrops(bool dryRun) {
    const std::vector<OrderedJson> shipping = _loadShipping();
    const std::vector<Crop> crops = m_db.crops().all();

    // Curated merge sources: a crop named like one is renamed only when its latin name differs
    // from the source's. A faulty repair file leaves what was read before the fault.
    QHash<QString, std::optional<QString>> curatedSources;
    try {
        const OrderedJson top = seed_file::loadObject(QString::fromLatin1(seed_shapes::kCropNameRepairFile));
        if (const OrderedJson* merges = present(top, "merges"); merges && merges->is_array())
            for (const OrderedJson& m : *merges) {
                const QString from = nameKey(optionalTopUpText(m, "from"));
                if (from.isEmpty())
                    continue;
                const std::optional<QString> fromLatin = optionalTopUpText(m, "from_latin");
                curatedSources.insert(from,
                                      fromLatin ? std::optional<QString>(nameKey(*fromLatin)) : std::nullopt);
            }
    } catch (...) {
    }

    QHash<QString, QString> cropIdByName;
    for (const Crop& crop : crops)
        cropIdByName.insert(nameKey(crop.name), crop.id);

    QHash<QString, ShippedNames> byCatalogId;
    UniqueIndex<ShippedNames> byLatin;
    for (const OrderedJson& entry : shipping) {
        const ShippedNames names{optionalTopUpText(entry, "also_known_as"), _effectiveLatin(entry),
                                 requiredTopUpText(entry, "name").trimmed()};
        if (const auto id = trimmedOptional(optionalTopUpText(entry, "catalog_id")); id && !id->isEmpty())
            byCatalogId.insert(*id, names);
        if (names.latin)
            byLatin.add(names.latin->toLower(), names);
    }

    int count = 0;
    for (const Crop& crop : crops) {
        if (crop.source != SourceKind::preset)
            continue;
        const QString key = nameKey(crop.name);
        if (const auto it = curatedSources.constFind(key); it != curatedSources.constEnd())
            if (!*it || nameKey(crop.latinName) == **it)
                continue;

        const ShippedNames* record = nullptr;
        if (crop.catalogId) {
            const auto it = byCatalogId.constFind(*crop.catalogId);
            record = it == byCatalogId.constEnd() ? nullptr : &*it;
        } else if (crop.latinName) {
            record = byLatin.find(nameKey(crop.latinName));
        }
        if (!record)
            continue;

        const bool nameChanged = crop.name != record->name;
        const bool latinChanged = crop.latinName != record->latin;
        // The shipped names join the stored ones: names a user's crop folded into this one brought
        // are the user's words and stay.
        const std::optional<QString> aka =
            record->aka
                ? SeedLoader::mergeAka(record->aka, crop.alsoKnownAs.value_or(QString()), record->name)
                : crop.alsoKnownAs;
        const bool akaChanged = aka != crop.alsoKnownAs;
        if (!nameChanged && !latinChanged && !akaChanged)
            continue;
        if (nameChanged) {
            const auto holder = cropIdByName.constFind(record->name.toLower());
            if (holder != cropIdByName.constEnd() && *holder != crop.id)
                continue;
        }
        if (!dryRun) {
            CropsCompanion values;
            if (nameChanged)
                values.name = record->name;
            if (latinChanged)
                values.latinName = record->latin;
            if (akaChanged)
                values.alsoKnownAs = aka;
            m_db.crops().update(values, QStringLiteral("\"id\" = ?"), {crop.id});
        }
        // The new name is taken from here on, so no second crop is renamed onto it.
        if (nameChanged)
            cropIdByName.insert(record->name.toLower(), crop.id);
        ++count;
    }
    return count;
}

int CatalogTopUpService::enrichExistingCropsAka(bool dryRun) {
    const std::vector<OrderedJson> shipping = _loadShipping();
    QHash<QString, QString> akaByName;
    QSet<QString> shippedNames;
    UniqueIndex<QString> akaByLatin;
    for (const OrderedJson& entry : shipping) {
        const std::optional<QString> aka = optionalTopUpText(entry, "also_known_as");
        const QString n = nameKey(requiredTopUpText(entry, "name"));
        shippedNames.insert(n);
        const std::optional<QString> latin = _effectiveLatin(entry);
        if (!aka || aka->isEmpty())
            continue;
        if (!n.isEmpty())
            akaByName.insert(n, *aka);
        if (latin)
            akaByLatin.add(latin->toLower(), *aka);
    }

    int count = 0;
    for (const Crop& crop : m_db.crops().all()) {
        const QString* names = nullptr;
        if (const auto it = akaByName.constFind(nameKey(crop.name)); it != akaByName.constEnd())
            names = &*it;
        // A shipped crop keeps its own names: Pumpkin shares Summer squash's latin name, not its
        // "Zucchini".
        else if (crop.latinName && !shippedNames.contains(nameKey(crop.name)))
            names = akaByLatin.find(nameKey(crop.latinName));
        if (!names)
            continue;
        const std::optional<QString> merged = SeedLoader::mergeAka(crop.alsoKnownAs, *names, crop.name);
        if (!merged || merged == crop.alsoKnownAs)
            continue;
        if (!dryRun)
            m_db.crops().update(CropsCompanion{.alsoKnownAs = *merged}, QStringLiteral("\"id\" = ?"),
                                {crop.id});
        ++count;
    }
    return count;
}

std::vector<CatalogCategoryFix> CatalogTopUpService::_computeRealign() {
    QHash<QString, ShippedCategory> byName;
    UniqueIndex<ShippedCategory> byLatin;
    for (const OrderedJson& entry : _loadShipping()) {
        const ShippedCategory record{seed_parsers::plantUse(requiredTopUpText(entry, "category")),
                                     seed_parsers::growthHabit(optionalTopUpText(entry, "habit")),
                                     optionalBool(entry, "is_perennial").value_or(false)};
        if (const QString n = nameKey(requiredTopUpText(entry, "name")); !n.isEmpty() && !byName.contains(n))
            byName.insert(n, record);
        if (const std::optional<QString> latin = _effectiveLatin(entry))
            byLatin.add(latin->toLower(), record);
    }

    std::vector<CatalogCategoryFix> fixes;
    for (const Crop& crop : m_db.crops().all()) {
        const ShippedCategory* record = nullptr;
        if (const auto it = byName.constFind(nameKey(crop.name)); it != byName.constEnd())
            record = &*it;
        else if (crop.latinName)
            record = byLatin.find(nameKey(crop.latinName));
        if (!record)
            continue;
        if (crop.plantUse == record->cat && crop.habit == record->habit &&
            crop.isPerennial == record->perennial)
            continue;
        fixes.push_back({record->cat, record->habit, crop.id, record->perennial});
    }
    return fixes;
}

int CatalogTopUpService::realignCropCategories() {
    const std::vector<CatalogCategoryFix> fixes = _computeRealign();
    if (fixes.empty())
        return 0;
    const QDateTime now = Clock::now();
    int written = 0;
    m_db.transaction([&] {
        for (const CatalogCategoryFix& fix : fixes) {
            CropsCompanion values;
            values.plantUse = fix.cat;
            values.habit = fix.habit;
            values.isPerennial = fix.perennial;
            values.updatedAt = now;
            written += m_db.crops().update(values, QStringLiteral("\"id\" = ?"), {fix.id}) > 0 ? 1 : 0;
        }
    });
    return written;
}

int CatalogTopUpService::previewCategoryFixes() {
    return static_cast<int>(_computeRealign().size());
}

// ---- Stale preset varieties ----

int CatalogTopUpService::pruneStalePresetVarieties(bool dryRun) {
    const std::vector<OrderedJson> shipping = _loadShipping();
    QHash<QString, QSet<QString>> byCatalogId;
    UniqueIndex<QSet<QString>> byLatin;
    for (const OrderedJson& entry : shipping) {
        QSet<QString> names;
        if (const OrderedJson* varieties = optionalArray(entry, "varieties"))
            for (const OrderedJson& v : *varieties)
                names.insert(nameKey(requiredTopUpText(v, "name")));
        if (const auto id = trimmedOptional(optionalTopUpText(entry, "catalog_id")); id && !id->isEmpty())
            byCatalogId.insert(*id, names);
        if (const std::optional<QString> latin = _effectiveLatin(entry))
            byLatin.add(latin->toLower(), names);
    }

    VarietyFold fold(m_db);
    int count = 0;
    for (const Crop& crop : m_db.crops().all()) {
        if (crop.source != SourceKind::preset)
            continue;
        const QSet<QString>* shippedNames = nullptr;
        if (crop.catalogId) {
            const auto it = byCatalogId.constFind(*crop.catalogId);
            shippedNames = it == byCatalogId.constEnd() ? nullptr : &*it;
        } else if (crop.latinName) {
            shippedNames = byLatin.find(nameKey(crop.latinName));
        }
        if (!shippedNames)
            continue;

        for (const Variety& v : varietiesOf(m_db, crop.id)) {
            if (v.name.toLower() == QLatin1String("unspecified"))
                continue;
            if (shippedNames->contains(nameKey(v.name)))
                continue;
            if (!v.id.startsWith(QLatin1String("preset-var-")) || v.source == SourceKind::user)
                continue;
            if (m_db.plantings().count(QStringLiteral("\"variety_id\" = ?"), {v.id}) > 0)
                continue;
            // Seed packets, wishes and plans on the variety would leave with it by cascade:
            // such a variety is the user's record now and stays.
            if (fold.userRowsOnVariety(v.id) > 0)
                continue;
            if (!dryRun)
                m_db.transaction([&] { fold.deleteVarietyRow(v.id); });
            ++count;
        }
    }
    return count;
}

} // namespace vd
