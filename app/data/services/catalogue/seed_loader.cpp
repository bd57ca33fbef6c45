#include "data/services/catalogue/seed_loader.h"

#include "data/db/garden_database.h"
#include "data/helpers/new_uuid.h"
#include "data/preset_ids.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/catalogue_read_share.h"
#include "data/services/catalogue/live_row_tombstones.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_parsers.h"
#include "data/services/catalogue/seed_reference_tables.h"
#include "data/tables/breeds_table.h"
#include "data/tables/care_templates_table.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/livestock_breeds_table.h"
#include "data/tables/rule_templates_table.h"
#include "data/tables/treatment_types_table.h"
#include "platform/clock.h"

#include <mutex>

namespace vd {

namespace {

std::mutex g_stepsMutex;
SeedRepairSteps g_steps;

const OrderedJson* field(const OrderedJson& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<QString> optText(const OrderedJson& object, const char* key) {
    const OrderedJson* v = field(object, key);
    if (!v)
        return std::nullopt;
    return seed_file::text(*v);
}

std::optional<std::int64_t> optInt(const OrderedJson& object, const char* key) {
    const OrderedJson* v = field(object, key);
    if (!v)
        return std::nullopt;
    return v->get<std::int64_t>();
}

std::optional<double> optReal(const OrderedJson& object, const char* key) {
    const OrderedJson* v = field(object, key);
    if (!v)
        return std::nullopt;
    return v->get<double>();
}

std::optional<bool> optBool(const OrderedJson& object, const char* key) {
    const OrderedJson* v = field(object, key);
    if (!v)
        return std::nullopt;
    return v->get<bool>();
}

std::optional<QString> optJson(const OrderedJson& object, const char* key) {
    const OrderedJson* v = field(object, key);
    if (!v)
        return std::nullopt;
    return seed_file::compact(*v);
}

struct SourcePair {
    OrderedJson name;
    OrderedJson url;
};

std::vector<SourcePair> sourcesOf(const OrderedJson& entry) {
    std::vector<SourcePair> out;
    if (const OrderedJson* list = field(entry, "source_list")) {
        for (const auto& element : *list)
            out.push_back({element.value("name", OrderedJson()), element.value("url", OrderedJson())});
        return out;
    }
    if (const OrderedJson* facts = field(entry, "grow_facts"))
        if (const OrderedJson* source = field(*facts, "source"))
            out.push_back({*source, facts->value("url", OrderedJson())});
    return out;
}

std::optional<QString> textOrNull(const OrderedJson& v) {
    if (v.is_null())
        return std::nullopt;
    return seed_file::text(v);
}

// Loads a file and checks its whole shape before anything is built from it.
OrderedJson loadChecked(const char* assetPath, void (*check)(const OrderedJson&, const QString&)) {
    OrderedJson top = seed_file::loadObject(QString::fromLatin1(assetPath));
    check(top, QString::fromLatin1(assetPath));
    return top;
}

void checkCropsWithIds(const OrderedJson& top, const QString& file) {
    seed_shapes::checkCrops(top, file);
    seed_shapes::checkCropIds(top, file);
}

} // namespace

QString SeedLoader::_slug(const QString& text) {
    return PresetIds::slug(text);
}
QString SeedLoader::presetCropId(const QString& name) {
    return PresetIds::cropId(PresetIds::slug(name));
}
QString SeedLoader::presetCropTemplateId(const QString& name) {
    return PresetIds::careTemplateId(PresetIds::slug(name));
}
QString SeedLoader::presetCropVarietyId(const QString& cropName) {
    return PresetIds::placeholderVarietyId(PresetIds::slug(cropName));
}
PlantUse SeedLoader::_parsePlantUse(const QString& category) {
    return seed_parsers::plantUse(category);
}
GrowthHabit SeedLoader::_parseGrowthHabit(const std::optional<QString>& habit) {
    return seed_parsers::growthHabit(habit);
}
std::optional<SeasonRole> SeedLoader::parseSeasonRole(const OrderedJson& value) {
    return seed_parsers::seasonRole(value);
}
std::optional<QString> SeedLoader::parseRegionTags(const OrderedJson& value) {
    return seed_parsers::regionTags(value);
}
LifecycleAction SeedLoader::parseLifecycleAction(const QString& text) {
    return seed_parsers::lifecycleAction(text);
}
LifecycleReference SeedLoader::parseLifecycleReference(const QString& text) {
    return seed_parsers::lifecycleReference(text);
}
RuleKind SeedLoader::_parseRuleKind(const QString& text) {
    return seed_parsers::ruleKind(text);
}
RuleAppliesTo SeedLoader::_parseRuleAppliesTo(const QString& text) {
    return seed_parsers::ruleAppliesTo(text);
}
TreatmentTargetKind SeedLoader::_parseTreatmentTargetKind(const QString& text) {
    return seed_parsers::treatmentTargetKind(text);
}

void SeedLoader::setRepairSteps(SeedRepairSteps steps) {
    std::lock_guard lock(g_stepsMutex);
    g_steps = std::move(steps);
}

SeedRepairSteps SeedLoader::repairSteps() {
    std::lock_guard lock(g_stepsMutex);
    return g_steps;
}

int SeedLoader::countOf(const char* table) {
    const auto row =
        m_db.selectFirst(QStringLiteral("SELECT COUNT(*) AS c FROM %1").arg(QLatin1String(table)));
    return row ? static_cast<int>(std::get<std::int64_t>(row->value(QStringLiteral("c")))) : 0;
}

std::shared_ptr<const std::vector<Crop>> SeedLoader::allCrops() {
    if (m_share)
        return m_share->crops();
    return std::make_shared<const std::vector<Crop>>(m_db.crops().all());
}

std::shared_ptr<const OrderedJson> SeedLoader::shippedCropsFile() {
    if (m_share)
        return m_share->shippedCrops();
    return std::make_shared<const OrderedJson>(
        seed_file::loadObject(QString::fromLatin1(seed_shapes::kCropsFile)));
}

SeedReport SeedLoader::seedIfEmpty() {
    SeedReport report;
    const SeedRepairSteps steps = repairSteps();
    if (countOf("crops") != 0) {
        if (steps.startupRepairChain)
            report.catalogRepairs = steps.startupRepairChain(*this);
    } else {
        _seedCrops();
        // Imported from the shipped files, the catalogue is current by construction: stamped and
        // recorded as applied, the first start needs no reconciliation of what it just imported.
        m_db.transaction([&] { stampCatalogIds(); });
        CatalogUpdateService(m_db).recordShippedAsApplied();
    }
    if (steps.postSeedRepairs)
        report.lifecycleRepairs = steps.postSeedRepairs(*this);
    if (countOf("treatment_types") == 0)
        _seedTreatmentTypes();
    if (countOf("rule_templates") != 0)
        dedupePresetRules();
    else
        _seedRuleTemplates();
    if (countOf("breeds") == 0)
        _seedBreeds();
    if (countOf("livestock_breeds") == 0)
        _seedLivestockBreeds();
    if (steps.frostTenderBackfill)
        steps.frostTenderBackfill(*this);
    dropTombstonesOfLiveCatalogueRows(m_db);
    return report;
}

VarietiesCompanion SeedLoader::namedVarietyCompanion(const QString& cropId, const QString& varietyId,
                                                     const QDateTime& now, const OrderedJson& entry,
                                                     bool isDefault) {
    VarietiesCompanion v;
    v.id = varietyId;
    v.cropId = cropId;
    v.name = seed_file::text(entry.at("name"));
    v.isDefault = isDefault;
    v.createdAt = now;
    v.updatedAt = now;
    v.latinName = optText(entry, "latin_name");
    v.daysToMaturity = optInt(entry, "days_to_maturity");
    v.daysToMaturityMax = optInt(entry, "days_to_maturity_max");
    v.notes = optText(entry, "note");
    const auto source = entry.find("source");
    v.source = (source != entry.end() && source->is_string() && source->get<std::string>() == "vendor")
                   ? SourceKind::vendor
                   : SourceKind::preset;

    const std::vector<SourcePair> sources = sourcesOf(entry);
    v.sourceName = sources.empty() ? std::nullopt : textOrNull(sources.front().name);
    v.sourceUrl = sources.empty() ? std::nullopt : textOrNull(sources.front().url);
    if (sources.size() >= 2) {
        OrderedJson list = OrderedJson::array();
        for (const auto& s : sources)
            list.push_back(OrderedJson{{"name", s.name}, {"url", s.url}});
        v.sourcesJson = seed_file::compact(list);
    } else {
        v.sourcesJson = std::optional<QString>();
    }

    static const OrderedJson kNoFacts = OrderedJson::object();
    const OrderedJson* factsPtr = field(entry, "grow_facts");
    const OrderedJson& facts = factsPtr ? *factsPtr : kNoFacts;
    const std::optional<QString> frost = optText(facts, "frost_hardy");
    v.frostHardy = frost ? std::optional<bool>(frost->toLower() == QLatin1String("yes")) : std::nullopt;
    v.plantSpacing = optText(facts, "plant_spacing");
    v.seedDepth = optText(facts, "seed_depth");
    v.idealTemp = optText(facts, "ideal_temp");
    v.sunExposure = optText(facts, "sun");
    v.sproutDays = optText(facts, "sprout_days");
    v.hardinessZoneMin = optText(facts, "hardiness_zone_min");
    v.hardinessZoneMax = optText(facts, "hardiness_zone_max");
    v.pollinationNote = optText(facts, "pollination_note");
    v.ripeningSeason = optText(facts, "ripening_season");
    v.matureSize = optText(facts, "mature_size");
    v.yearsToBearing = optText(facts, "years_to_bearing");
    v.chillHours = optText(facts, "chill_hours");
    v.soilPh = optText(facts, "soil_ph");
    v.soilTexture = optText(facts, "soil_texture");
    v.soilDrainage = optText(facts, "soil_drainage");
    return v;
}

VarietiesCompanion SeedLoader::defaultVarietyCompanion(const QString& cropId, const QString& cropName,
                                                       const OrderedJson* defaultVariety,
                                                       const QDateTime& now,
                                                       const std::optional<QString>& idOverride) {
    const QString id = idOverride.value_or(presetCropVarietyId(cropName));
    if (!defaultVariety || defaultVariety->is_null()) {
        VarietiesCompanion v;
        v.id = id;
        v.cropId = cropId;
        v.name = QStringLiteral("Unspecified");
        v.source = SourceKind::preset;
        v.isDefault = true;
        v.createdAt = now;
        v.updatedAt = now;
        return v;
    }
    OrderedJson entry = OrderedJson::object();
    entry["name"] = "Unspecified";
    for (const char* key : {"note", "grow_facts", "source_list"})
        if (const auto it = defaultVariety->find(key); it != defaultVariety->end())
            entry[key] = *it;
    return namedVarietyCompanion(cropId, id, now, entry, true);
}

int SeedLoader::_seedCrops() {
    const OrderedJson top = loadChecked(seed_shapes::kCropsFile, checkCropsWithIds);
    const QDateTime now = Clock::now();
    const std::vector<seed_shapes::CropIds> allIds = seed_shapes::allocateCropIds(top);

    std::vector<CareTemplatesCompanion> templates;
    std::vector<CropsCompanion> crops;
    std::vector<VarietiesCompanion> varieties;
    std::vector<LifecycleRulesCompanion> rules;
    std::size_t entryIndex = 0;
    for (const auto& entry : top.at("crops")) {
        const seed_shapes::CropIds& ids = allIds[entryIndex++];
        const QString name = seed_file::text(entry.at("name"));
        const QString& templateId = ids.templateId;
        const QString& cropId = ids.cropId;

        CareTemplatesCompanion t;
        t.id = templateId;
        t.name = name + QStringLiteral(" care");
        t.source = CareTemplateSource::preset;
        t.createdAt = now;
        t.updatedAt = now;
        templates.push_back(std::move(t));

        CropsCompanion c;
        c.id = cropId;
        c.name = name;
        c.source = SourceKind::preset;
        if (const OrderedJson* latin = field(entry, "latin_name"))
            c.latinName = seed_file::text(*latin);
        else
            c.latinName = seed_tables::curatedLatinName(name);
        c.plantUse = seed_parsers::plantUse(seed_file::text(entry.at("category")));
        c.habit = seed_parsers::growthHabit(optText(entry, "habit"));
        c.alsoKnownAs = optText(entry, "also_known_as");
        c.isPerennial = entry.at("is_perennial").get<bool>();
        c.seasonRole = seed_parsers::seasonRole(entry.value("season_role", OrderedJson()));
        c.regionTags = seed_parsers::regionTags(entry.value("region_tags", OrderedJson()));
        if (const OrderedJson* guide = field(entry, "grow_guide")) {
            c.growGuideUrl = optText(*guide, "url");
            c.growGuideTitle = optText(*guide, "title");
        } else {
            c.growGuideUrl = std::optional<QString>();
            c.growGuideTitle = std::optional<QString>();
        }
        c.rotationFamily = seed_tables::rotationFamily(name);
        c.defaultCareTemplateId = templateId;
        c.createdAt = now;
        c.updatedAt = now;
        crops.push_back(std::move(c));

        varieties.push_back(defaultVarietyCompanion(cropId, name, field(entry, "default_variety"), now,
                                                    ids.defaultVarietyId));
        if (const OrderedJson* named = field(entry, "varieties")) {
            std::size_t v = 0;
            for (const auto& variety : *named)
                varieties.push_back(namedVarietyCompanion(cropId, ids.varietyIds[v++], now, variety));
        }

        int index = 0;
        for (const auto& rule : entry.at("rules")) {
            LifecycleRulesCompanion r;
            r.id = PresetIds::lifecycleRuleId(ids.slug, index++);
            r.careTemplateId = templateId;
            r.action = seed_parsers::lifecycleAction(seed_file::text(rule.at("action")));
            r.reference = seed_parsers::lifecycleReference(seed_file::text(rule.at("reference")));
            r.offsetMinDays = rule.at("offset_min_days").get<std::int64_t>();
            r.offsetMaxDays = rule.at("offset_max_days").get<std::int64_t>();
            r.label = seed_file::text(rule.at("label"));
            r.notes = optText(rule, "notes");
            r.createdAt = now;
            r.updatedAt = now;
            rules.push_back(std::move(r));
        }
    }

    m_db.transaction([&] {
        for (const auto& t : templates)
            m_db.careTemplates().insert(t);
        for (const auto& c : crops)
            m_db.crops().insert(c);
        for (const auto& v : varieties)
            m_db.varieties().insert(v);
        for (const auto& r : rules)
            m_db.lifecycleRules().insert(r);
    });
    return static_cast<int>(crops.size());
}

std::vector<TreatmentTypesCompanion> SeedLoader::shippedTreatmentTypes() {
    const OrderedJson top = loadChecked(seed_shapes::kTreatmentTypesFile, seed_shapes::checkTreatmentTypes);
    std::vector<TreatmentTypesCompanion> rows;
    for (const auto& e : top.at("treatment_types")) {
        TreatmentTypesCompanion t;
        t.name = seed_file::text(e.at("name"));
        t.targetKind = seed_parsers::treatmentTargetKind(seed_file::text(e.at("target_kind")));
        t.activeIngredient = optText(e, "active_ingredient");
        t.typicalDosage = optText(e, "typical_dosage");
        t.withdrawalPeriodDays = optInt(e, "withdrawal_period_days");
        t.isOrganic = optBool(e, "is_organic");
        t.defaultApplicationCount = optInt(e, "default_application_count");
        t.defaultIntervalDays = optInt(e, "default_interval_days");
        t.notes = optText(e, "notes");
        t.sourcesJson = optJson(e, "sources");
        t.doseBasis = optText(e, "dose_basis");
        t.withdrawalsJson = optJson(e, "withdrawals");
        t.source = SourceKind::preset;
        rows.push_back(std::move(t));
    }
    return rows;
}

int SeedLoader::_seedTreatmentTypes() {
    std::vector<TreatmentTypesCompanion> rows = shippedTreatmentTypes();
    const QDateTime now = Clock::now();
    for (auto& t : rows) {
        t.id = newUuid();
        t.createdAt = now;
        t.updatedAt = now;
    }
    m_db.transaction([&] {
        for (const auto& r : rows)
            m_db.treatmentTypes().insert(r);
    });
    return static_cast<int>(rows.size());
}

int SeedLoader::_seedRuleTemplates() {
    const OrderedJson top = loadChecked(seed_shapes::kRuleTemplatesFile, seed_shapes::checkRuleTemplates);
    const QDateTime now = Clock::now();
    std::vector<RuleTemplatesCompanion> rows;
    for (const auto& e : top.at("rule_templates")) {
        RuleTemplatesCompanion t;
        t.name = seed_file::text(e.at("name"));
        t.id = seed_shapes::ruleTemplateId(seed_file::text(e.at("name")));
        t.description = optText(e, "description");
        t.kind = seed_parsers::ruleKind(seed_file::text(e.at("kind")));
        t.appliesTo = seed_parsers::ruleAppliesTo(seed_file::text(e.at("applies_to")));
        t.appliesToFilterJson = optJson(e, "applies_to_filter");
        t.triggerDefinitionJson = seed_file::compact(e.at("trigger_definition"));
        t.defaultTime = optText(e, "default_time").value_or(QStringLiteral("08:00"));
        t.createdAt = now;
        t.updatedAt = now;
        rows.push_back(std::move(t));
    }
    m_db.transaction([&] {
        for (const auto& r : rows)
            m_db.ruleTemplates().insert(r);
    });
    return static_cast<int>(rows.size());
}

int SeedLoader::_seedBreeds() {
    const OrderedJson top = loadChecked(seed_shapes::kBreedsFile, seed_shapes::checkBreeds);
    const QDateTime now = Clock::now();
    std::vector<BreedsCompanion> rows;
    for (const auto& e : top.at("breeds")) {
        BreedsCompanion b;
        b.id = seed_file::text(e.at("id"));
        b.name = seed_file::text(e.at("name"));
        b.kind = optText(e, "kind").value_or(QStringLiteral("chicken"));
        b.purpose = optText(e, "purpose");
        b.eggColor = optText(e, "egg_color");
        b.eggColorGroup = optText(e, "egg_color_group");
        b.eggSize = optText(e, "egg_size");
        b.eggsPerYearMin = optInt(e, "eggs_per_year_min");
        b.eggsPerYearMax = optInt(e, "eggs_per_year_max");
        b.weightHenLbs = optReal(e, "weight_hen_lbs");
        b.weightRoosterLbs = optReal(e, "weight_rooster_lbs");
        b.temperament = optText(e, "temperament");
        b.temperamentGroup = optText(e, "temperament_group");
        b.broody = optText(e, "broody");
        b.broodyGroup = optText(e, "broody_group");
        b.sizeGroup = optText(e, "size_group");
        b.showClass = optText(e, "show_class");
        b.countryOfOrigin = optText(e, "country_of_origin");
        b.apaRecognized = optBool(e, "apa_recognized");
        b.apaYear = optInt(e, "apa_year");
        b.conservationStatus = optText(e, "conservation_status");
        b.heritage = optBool(e, "heritage").value_or(false);
        b.bantamOnly = optBool(e, "bantam_only").value_or(false);
        const OrderedJson* bantam = field(e, "bantam");
        b.bantamAvailable = bantam != nullptr;
        static const OrderedJson kNone = OrderedJson::object();
        const OrderedJson& bt = bantam ? *bantam : kNone;
        b.bantamWeightHenLbs = optReal(bt, "weight_hen_lbs");
        b.bantamWeightRoosterLbs = optReal(bt, "weight_rooster_lbs");
        b.bantamEggSize = optText(bt, "egg_size");
        b.bantamUrl = optText(bt, "url");
        b.blurb = optText(e, "blurb");
        b.sourceName = optText(e, "source_name");
        b.sourceUrl = optText(e, "source_url");
        b.createdAt = now;
        b.updatedAt = now;
        rows.push_back(std::move(b));
    }
    m_db.transaction([&] {
        for (const auto& r : rows)
            m_db.breeds().insert(r);
    });
    return static_cast<int>(rows.size());
}

QString SeedLoader::livestockDetailsJson(const OrderedJson& e) {
    OrderedJson details = OrderedJson::object();
    OrderedJson weights = OrderedJson::object();
    for (auto it = e.begin(); it != e.end(); ++it)
        if (it.key().rfind("weight_", 0) == 0)
            weights[it.key()] = *it;
    for (const char* key : {"facts", "sources"})
        if (const OrderedJson* v = field(e, key))
            details[key] = *v;
    details["weights"] = weights;
    for (const char* key : {"avg_lambs", "milk_lb_per_year", "harvest_weight_lb", "conservation_note"})
        if (const OrderedJson* v = field(e, key))
            details[key] = *v;
    return seed_file::compact(details);
}

int SeedLoader::_seedLivestockBreeds() {
    const OrderedJson top = loadChecked(seed_shapes::kLivestockBreedsFile, seed_shapes::checkLivestockBreeds);
    const QDateTime now = Clock::now();
    const std::vector<QString> ids = seed_shapes::allocateLivestockBreedIds(top);
    std::vector<LivestockBreedsCompanion> rows;
    for (const auto& e : top.at("breeds")) {
        LivestockBreedsCompanion b;
        const QString kind = seed_file::text(e.at("kind"));
        const QString name = seed_file::text(e.at("name"));
        b.id = ids[rows.size()];
        b.kind = kind;
        b.name = name;
        b.alsoKnownAs = optText(e, "also_known_as");
        b.purpose = optText(e, "purpose");
        b.origin = optText(e, "origin");
        b.sizeClass = optText(e, "size_class");
        b.temperament = optText(e, "temperament");
        b.heritage = optBool(e, "heritage").value_or(false);
        b.conservationStatus = optText(e, "conservation_status");
        b.blurb = optText(e, "blurb");

        b.detailsJson = livestockDetailsJson(e);
        b.createdAt = now;
        b.updatedAt = now;
        rows.push_back(std::move(b));
    }
    m_db.transaction([&] {
        for (const auto& r : rows)
            m_db.livestockBreeds().insert(r);
    });
    return static_cast<int>(rows.size());
}

int SeedLoader::dedupePresetRules() {
    const auto names = m_db.select(QStringLiteral(
        "SELECT name FROM rule_templates WHERE source = 'preset' GROUP BY name HAVING COUNT(*) > 1"));
    int removed = 0;
    for (const auto& nameRow : names) {
        const QString name = nameRow.text(QStringLiteral("name"));
        const auto ids = m_db.select(
            QStringLiteral(
                "SELECT id FROM rule_templates WHERE source = 'preset' AND name = ? ORDER BY id ASC"),
            {name});
        if (ids.size() < 2)
            continue;
        const QString kept = ids.front().text(QStringLiteral("id"));
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const QString duplicate = ids[i].text(QStringLiteral("id"));
            m_db.execute(
                QStringLiteral("UPDATE reminders SET rule_template_id = ? WHERE rule_template_id = ?"),
                {kept, duplicate}, {TableUpdate{QStringLiteral("reminders"), UpdateKind::update}});
            m_db.execute(QStringLiteral("DELETE FROM rule_templates WHERE id = ?"), {duplicate},
                         {TableUpdate{QStringLiteral("rule_templates"), UpdateKind::delete_}});
            ++removed;
        }
    }
    return removed;
}

} // namespace vd
