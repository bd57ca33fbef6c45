// Checks the data files we ship: shapes, ids, the names other code looks crops up by, and
// plausibility of the content itself.
#include "data/enums.h"
#include "data/services/catalogue/seed_file_shapes.h"
#include "data/services/catalogue/seed_reference_tables.h"
#include "data/services/climate/public/hardiness_zones.h"
#include "platform/asset_folder.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace vd {
namespace {

using Json = nlohmann::ordered_json;
using seed_file::text;

// Fixture shared by the tests below. The crops file is parsed once and kept, since many tests walk
// it; the other data files are loaded by the tests that need them. It has static helpers only, so
// tests can run in any order.
class ShippedCatalogue : public ::testing::Test {
protected:
    // Reads a data file from the source folder. The scoped root has to stay alive until loadObject
    // returns, so it is a named local and not a temporary. A missing or malformed file is expected
    // to surface as an exception, which EveryFileHasItsShapeAndDistinctIds turns into a readable
    // failure.
    static Json load(const char* file) {
        ScopedAssetRoot root(vd::AssetFolder::sourceFolder());
        return seed_file::loadObject(QString::fromLatin1(file));
    }
    // Returns a reference into a function-local static, so it stays valid for the rest of the run
    // and callers may keep pointers to single crops. If the load throws, the static stays
    // uninitialised and the next test to call this tries again.
    static const Json& crops() {
        static const Json top = load(seed_shapes::kCropsFile);
        return top.at("crops");
    }
    // Lower-cased names of the crops, for lookups that ignore case. Keys compared with this set
    // must be lower case already, because QSet matches exactly.
    static QSet<QString> cropNameKeys() {
        QSet<QString> out;
        for (const auto& c : crops())
            out.insert(text(c.at("name")).toLower());
        return out;
    }
    // Matches the name exactly, case included: "Hot pepper" is found, "hot pepper" is not. The
    // pointer leads into the static crop list, so the caller must not free it; it is null when no
    // crop has that name.
    static const Json* cropNamed(const QString& name) {
        for (const auto& c : crops())
            if (text(c.at("name")) == name)
                return &c;
        return nullptr;
    }
};

// Frost protection and the zone chips read the default variety's zone of a perennial: every one
// but the mushrooms carries a zone the zone table reads, its minimum not above its maximum.
TEST_F(ShippedCatalogue, EveryPerennialButTheMushroomsHasAReadableZone) {
    int perennials = 0;
    for (const auto& c : crops()) {
        // A crop without an is_perennial flag counts as annual here, and one without a category is
        // not taken for a mushroom.
        if (!c.value("is_perennial", false) || c.value("category", "") == "mushroom")
            continue;
        ++perennials;
        const QString name = text(c.at("name"));
        // The empty-object defaults let a perennial without a default variety or grow facts reach
        // the checks below with no zone, so it is reported by name instead of ending the test with
        // a JSON exception.
        const Json facts = c.value("default_variety", Json::object()).value("grow_facts", Json::object());
        // Tells an absent key (nullopt) from one that is present, so that a missing maximum can be
        // accepted below.
        const auto zone = [&](const char* key) {
            return facts.contains(key) ? std::optional<QString>(text(facts.at(key))) : std::nullopt;
        };
        const auto min = zone("hardiness_zone_min");
        EXPECT_TRUE(HardinessZones::zoneToMinTempC(min)) << name.toStdString();
        // The maximum is optional, but once given it has to be readable. ASSERT leaves the whole
        // test at the first unreadable one, because the comparison after it dereferences the
        // parsed zone.
        if (const auto max = zone("hardiness_zone_max")) {
            ASSERT_TRUE(HardinessZones::zoneToMinTempC(max)) << name.toStdString();
            EXPECT_LE(*HardinessZones::parseZone(min), *HardinessZones::parseZone(max)) << name.toStdString();
        }
    }
    // A floor on the number checked: without it the loop would pass just as well if the
    // is_perennial flags vanished from the file. Lower it only when perennials are dropped on
    // purpose.
    EXPECT_GE(perennials, 138);
}

TEST_F(ShippedCatalogue, EveryFileHasItsShapeAndDistinctIds) {
    // Pairs each file with a check of one signature, so a new data file needs only one more row.
    // The crops file has two rows because its shape and its ids are checked separately, and each
    // row loads its file afresh.
    const std::vector<std::pair<const char*, void (*)(const Json&, const QString&)>> files{
        {seed_shapes::kCropsFile, seed_shapes::checkCrops},
        {seed_shapes::kCropsFile, seed_shapes::checkCropIds},
        {seed_shapes::kTreatmentTypesFile, seed_shapes::checkTreatmentTypes},
        {seed_shapes::kRuleTemplatesFile, seed_shapes::checkRuleTemplates},
        {seed_shapes::kBreedsFile, seed_shapes::checkBreeds},
        {seed_shapes::kLivestockBreedsFile, seed_shapes::checkLivestockBreeds},
        {seed_shapes::kCropNameRepairFile, seed_shapes::checkCropNameRepair},
        {seed_shapes::kPepperConsolidationFile, seed_shapes::checkPepperConsolidation},
        {seed_shapes::kLegacyCatalogIdsFile, seed_shapes::checkLegacyCatalogIds},
        {seed_shapes::kVarietyReparentsFile, seed_shapes::checkVarietyReparents},
    };
    for (const auto& [file, check] : files) {
        // The try block sits inside the loop so that a broken file is reported and the remaining
        // rows still run. A check stops at its first throw, so one row yields at most one message
        // per run.
        try {
            check(load(file), QString::fromLatin1(file));
        } catch (const SeedFileError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_F(ShippedCatalogue, IsLargeAndCoversEveryCategory) {
    int varietiesWithMaturity = 0;
    QSet<QString> categories;
    QSet<QString> catalogIds;
    for (const auto& c : crops()) {
        categories.insert(text(c.at("category")));
        // Ids are compared after trimming, so two that differ only in surrounding blanks count as
        // duplicates, and one made of blanks counts as empty.
        const QString id = text(c.at("catalog_id")).trimmed();
        EXPECT_FALSE(id.isEmpty()) << c.at("name");
        EXPECT_FALSE(catalogIds.contains(id)) << id.toStdString();
        catalogIds.insert(id);
        // Varieties without a maturity are allowed; they just don't count towards the total
        // required below.
        for (const auto& v : c.value("varieties", Json::array()))
            varietiesWithMaturity += v.contains("days_to_maturity") ? 1 : 0;
    }
    // Lower bounds, not exact counts: the catalogue may grow freely, while a truncated or
    // half-generated file fails here even if each remaining entry is well formed.
    EXPECT_GE(crops().size(), 200u);
    EXPECT_GE(varietiesWithMaturity, 800);
    // Each of these categories needs at least one crop. "flower" is left out:
    // UsesOnlyKnownEnumNames accepts it, but no crop has to use it.
    for (const char* category : {"vegetable", "fruit", "nut", "herb", "ornamental", "grain", "fiber", "cover",
                                 "grass", "mushroom", "tree", "vine", "shrub", "native_perennial"})
        EXPECT_TRUE(categories.contains(QLatin1String(category))) << category;
}

TEST_F(ShippedCatalogue, UsesOnlyKnownEnumNames) {
    // Categories are compared with this literal list, whereas habits, roles and rule fields go
    // through enumFromName. A new category therefore has to be added here by hand before a crop
    // can use it.
    static const QSet<QString> kCategories{"vegetable", "fruit", "nut",   "herb",  "ornamental",
                                           "flower",    "grain", "fiber", "cover", "grass",
                                           "mushroom",  "tree",  "vine",  "shrub", "native_perennial"};
    for (const auto& c : crops()) {
        const std::string name = c.at("name").get<std::string>();
        EXPECT_TRUE(kCategories.contains(text(c.at("category")))) << name;
        EXPECT_TRUE(enumFromName<GrowthHabit>(text(c.at("habit")))) << name;
        EXPECT_TRUE(enumFromName<SeasonRole>(text(c.at("season_role")))) << name;
        // at() throws on a missing key, so each crop must have a rules array even if it is empty.
        for (const auto& r : c.at("rules")) {
            EXPECT_TRUE(enumFromName<LifecycleAction>(text(r.at("action")))) << name;
            EXPECT_TRUE(enumFromName<LifecycleReference>(text(r.at("reference")))) << name;
        }
    }
}

TEST_F(ShippedCatalogue, RulesAreSaneAndEveryAnnualHasACalendar) {
    for (const auto& c : crops()) {
        const std::string name = c.at("name").get<std::string>();
        // An annual needs at least one rule. A perennial may have an empty array, since its
        // calendar is not required here.
        if (!c.at("is_perennial").get<bool>()) {
            EXPECT_FALSE(c.at("rules").empty()) << name;
        }
        // Offsets are days relative to the rule's reference and may be negative. With the minimum
        // not above the maximum, the two bounds hold the whole range within -200 to 250: -42 to
        // -28 passes, while -28 to -42 fails the first check.
        for (const auto& r : c.at("rules")) {
            const auto lo = r.at("offset_min_days").get<int>();
            const auto hi = r.at("offset_max_days").get<int>();
            EXPECT_LE(lo, hi) << name;
            EXPECT_GE(lo, -200) << name;
            EXPECT_LE(hi, 250) << name;
            EXPECT_FALSE(text(r.at("label")).trimmed().isEmpty()) << name;
        }
        // Spacing and sun are required of the default variety only. The other varieties are not
        // asked for grow facts here.
        const Json& facts = c.at("default_variety").at("grow_facts");
        EXPECT_TRUE(facts.contains("plant_spacing")) << name;
        EXPECT_TRUE(facts.contains("sun")) << name;
        for (const auto& v : c.value("varieties", Json::array())) {
            if (!v.contains("days_to_maturity"))
                continue;
            const auto days = v.at("days_to_maturity").get<int>();
            EXPECT_GT(days, 0) << name << " " << v.at("name");
            // A variety with a single figure is compared with itself and passes. With 70 days and
            // a maximum of 65 the range is reversed and the check fails.
            EXPECT_LE(days, v.value("days_to_maturity_max", days)) << name << " " << v.at("name");
        }
    }
}

TEST_F(ShippedCatalogue, LatinNamesAreWellFormed) {
    // Genus, then lower-case epithets, hybrid signs and rank words.
    static const QRegularExpression kLatin(
        QString::fromUtf8(R"(^[A-Z][a-z]+( (×|var\.|subsp\.|f\.|[a-z][a-z-]+))*$)"));
    for (const auto& c : crops()) {
        if (!c.contains("latin_name"))
            continue;
        const QString latin = text(c.at("latin_name"));
        // The pattern is anchored at both ends. "Fragaria × ananassa" passes as genus, sign and
        // epithet, and a genus alone passes too. A letter x in place of the sign fails, as a
        // lower-case word needs two characters; so do quoted cultivar names and double spaces.
        // Crops without a Latin name were skipped above.
        EXPECT_TRUE(kLatin.match(latin).hasMatch()) << c.at("name") << ": " << latin.toStdString();
    }
}

TEST_F(ShippedCatalogue, CropsSharingALatinNameAreNeverMergedOnIt) {
    const Json repair = load(seed_shapes::kCropNameRepairFile);
    QSet<QString> neverMerge;
    // Both this list and the crops' Latin names are trimmed and lower-cased, so differences in
    // case or outer blanks cannot hide a match.
    for (const auto& l : repair.at("merge_by_latin").at("never_merge_latin"))
        neverMerge.insert(text(l).trimmed().toLower());
    // Counts crops per Latin name; operator[] starts a new name at 0, so the first use makes it 1.
    QHash<QString, int> uses;
    for (const auto& c : crops())
        if (c.contains("latin_name"))
            ++uses[text(c.at("latin_name")).trimmed().toLower()];
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (it.value() > 1) {
            // The check runs one way: a Latin name used by two or more crops must be on the list,
            // but a listed name may be used once or not at all. Adding a second crop with an
            // existing Latin name therefore means adding that name to the repair file.
            EXPECT_TRUE(neverMerge.contains(it.key())) << it.key().toStdString();
        }
}

TEST_F(ShippedCatalogue, RepairFilesNeverTargetShippedCrops) {
    // Old names must be absent from this set and new names present in it. Together that also rules
    // out chains: if one rename led to a name that another started from, that name would have to
    // be both shipped and not shipped.
    const QSet<QString> shipped = cropNameKeys();
    const Json pepper = load(seed_shapes::kPepperConsolidationFile);
    for (const auto& legacy : pepper.at("legacy_crops"))
        EXPECT_FALSE(shipped.contains(text(legacy).trimmed().toLower())) << legacy;
    const Json repair = load(seed_shapes::kCropNameRepairFile);
    // A rename has to end at a crop that ships, so renaming a shipped crop means updating the
    // targets here as well.
    for (const auto& rename : repair.at("renames")) {
        EXPECT_FALSE(shipped.contains(text(rename.at("from")).trimmed().toLower())) << rename;
        EXPECT_TRUE(shipped.contains(text(rename.at("to")).trimmed().toLower())) << rename;
    }
    // Merges follow the same rule as renames, with the surviving crop under "into".
    for (const auto& merge : repair.at("merges")) {
        EXPECT_FALSE(shipped.contains(text(merge.at("from")).trimmed().toLower())) << merge;
        EXPECT_TRUE(shipped.contains(text(merge.at("into")).trimmed().toLower())) << merge;
    }
}

TEST_F(ShippedCatalogue, HoldsEveryCropNameOtherCodeLooksUp) {
    const QSet<QString> names = cropNameKeys();
    // Keys gathered from here on are looked up as they stand, without lower-casing, so they must
    // be written in lower case to match cropNameKeys().
    QStringList required = seed_tables::curatedLatinKeys();
    // Rotation keys that are only older spellings or aliases of a shipped crop.
    static const QSet<QString> kAliases{"tomato (lycopersicum)",
                                        "potato (tuberosum)",
                                        "hot pepper (annuum)",
                                        "cherry pepper",
                                        "cone pepper",
                                        "red cone pepper",
                                        "habanero",
                                        "calabrese",
                                        "collard",
                                        "kai lan",
                                        "kale (oleracea)",
                                        "kohlrabi (oleracea)",
                                        "napa cabbage (rapa)",
                                        "rabe",
                                        "sprouts",
                                        "bok choy",
                                        "eruca",
                                        "gherkin (sativus)",
                                        "melon (melo)",
                                        "watermelon (lanatus)",
                                        "onion (cepa)",
                                        "garlic (sativum)",
                                        "pea (oleraceus)",
                                        "goober",
                                        "beet (vulgaris)",
                                        "spinach (oleracea)",
                                        "carrot (carota)"};
    // A rotation key must either name a shipped crop or be listed as an alias above. A new key
    // that is neither fails the lookup below under its own name.
    for (const QString& key : seed_tables::rotationFamilyKeys())
        if (!kAliases.contains(key))
            required << key;
    // Frost-tender crops, bolt-prone crops and succession crops.
    required << QStringList{"tomato",
                            "tomatillo",
                            "ground cherry",
                            "eggplant",
                            "sweet pepper",
                            "hot pepper",
                            "cucumber",
                            "armenian cucumber",
                            "cucamelon",
                            "bitter melon",
                            "melon",
                            "watermelon",
                            "jelly melon",
                            "summer squash",
                            "winter squash",
                            "squash (moschata)",
                            "pumpkin",
                            "bottle gourd",
                            "gourd (argyrosperma)",
                            "ornamental gourd",
                            "snake gourd",
                            "teasel gourd",
                            "wax gourd (winter melon)",
                            "luffa",
                            "sweet corn",
                            "popcorn",
                            "bush bean",
                            "pole bean",
                            "lima bean",
                            "runner bean",
                            "adzuki bean",
                            "mung bean",
                            "tepary bean",
                            "yardlong bean",
                            "winged bean",
                            "hyacinth bean",
                            "okra",
                            "sweet potato",
                            "peanut",
                            "sesame",
                            "basil",
                            "african blue basil",
                            "holy basil (tulsi)",
                            "sunflower",
                            "tithonia (mexican sunflower)",
                            "zinnia",
                            "marigold",
                            "french marigold",
                            "cosmos",
                            "parsley",
                            "hamburg parsley",
                            "fennel",
                            "cilantro",
                            "dill",
                            "lettuce",
                            "arugula",
                            "spinach",
                            "bok choy / asian greens",
                            "mustard greens",
                            "mesclun",
                            "radish",
                            "turnip",
                            "beet",
                            "broccoli",
                            "carrot",
                            "kale",
                            "swiss chard",
                            "scallion",
                            "tabasco pepper"};
    // EXPECT rather than ASSERT, so one run lists all the missing names.
    for (const QString& key : required)
        EXPECT_TRUE(names.contains(key)) << key.toStdString();

    // These go through cropNamed, so the capitals count as well: "Brussels sprouts" must be
    // spelled just so.
    for (const char* cole :
         {"Broccoli", "Cauliflower", "Cabbage", "Brussels sprouts", "Kale", "Collard greens", "Kohlrabi"})
        EXPECT_TRUE(cropNamed(QString::fromLatin1(cole))) << cole;
    const Json* hot = cropNamed(QStringLiteral("Hot pepper"));
    // Has to be fatal, because the loop below dereferences the pointer.
    ASSERT_TRUE(hot);
    ASSERT_TRUE(cropNamed(QStringLiteral("Sweet pepper")));
    // Habanero must exist as a variety of Hot pepper and not as a crop of its own. This matches
    // its entry among the aliases above, which excuses the rotation key from naming a crop.
    bool habanero = false;
    for (const auto& v : hot->at("varieties"))
        habanero |= v.at("name") == "Habanero";
    EXPECT_TRUE(habanero);
    EXPECT_FALSE(cropNamed(QStringLiteral("Habanero"))) << "folded into Hot pepper at start-up";
}

TEST_F(ShippedCatalogue, ReferenceCataloguesAreCompleteAndUseKnownNames) {
    const Json rules = load(seed_shapes::kRuleTemplatesFile);
    // Collects what the templates actually use, so that the checks after the loop can demand that
    // certain metrics and intervals occur at least once.
    QSet<QString> metrics;
    QSet<QString> since;
    for (const auto& t : rules.at("rule_templates")) {
        EXPECT_TRUE(enumFromName<RuleKind>(text(t.at("kind")))) << t.at("name");
        EXPECT_TRUE(enumFromName<RuleAppliesTo>(text(t.at("applies_to")))) << t.at("name");
        const Json& trigger = t.at("trigger_definition");
        // Triggers come in two kinds. Anything that is not "weather" must be "interval", and a
        // trigger without a kind fails that comparison as an empty string.
        if (trigger.value("kind", "") == "weather") {
            metrics.insert(text(trigger.at("metric")));
            EXPECT_TRUE(trigger.at("value").is_number()) << t.at("name");
            // "seasonal" is a marker put among the metrics, not a metric read from the file. It
            // records that some weather template carries the once-per-season key; only the key's
            // presence counts, not its value.
            if (trigger.contains("fire_once_per_season"))
                metrics.insert(QStringLiteral("seasonal"));
        } else {
            EXPECT_EQ(trigger.value("kind", ""), "interval") << t.at("name");
            since.insert(text(trigger.at("since")));
        }
    }
    for (const char* m :
         {"forecast_low_f", "forecast_precip_in", "rolling_avg_high_f", "observed_temp_f", "seasonal"})
        EXPECT_TRUE(metrics.contains(QLatin1String(m))) << m;
    EXPECT_TRUE(since.contains(QStringLiteral("last_inspection")));
    EXPECT_TRUE(since.contains(QStringLiteral("last_egg_log")));

    QSet<QString> targets;
    const Json treatmentFile = load(seed_shapes::kTreatmentTypesFile);
    for (const auto& t : treatmentFile.at("treatment_types")) {
        EXPECT_TRUE(enumFromName<TreatmentTargetKind>(text(t.at("target_kind")))) << t.at("name");
        targets.insert(text(t.at("target_kind")));
    }
    // An exact count, unlike the floors elsewhere: the treatments must use five different target
    // kinds between them, so adding or dropping a kind means changing this number.
    EXPECT_EQ(targets.size(), 5);

    // The file is kept in a named local because the breeds list below is a reference into it.
    // Calling at() on the temporary result of load would leave that reference dangling.
    const Json poultryFile = load(seed_shapes::kBreedsFile);
    const Json& poultry = poultryFile.at("breeds");
    QSet<QString> poultryKinds;
    for (const auto& b : poultry) {
        poultryKinds.insert(text(b.at("kind")));
        // Egg counts are optional, but a minimum requires a maximum: at() throws if only the
        // minimum is given.
        if (b.contains("eggs_per_year_min")) {
            EXPECT_LE(b.at("eggs_per_year_min").get<int>(), b.at("eggs_per_year_max").get<int>())
                << b.at("name");
        }
    }
    EXPECT_GE(poultry.size(), 60u);
    // These kinds must each occur; further kinds are accepted without complaint.
    for (const char* kind : {"chicken", "duck", "goose", "turkey", "quail"})
        EXPECT_TRUE(poultryKinds.contains(QLatin1String(kind))) << kind;

    const Json livestockFile = load(seed_shapes::kLivestockBreedsFile);
    // Also a reference into the named file object above it, which must outlive it.
    const Json& livestock = livestockFile.at("breeds");
    QSet<QString> livestockKinds;
    for (const auto& b : livestock)
        livestockKinds.insert(text(b.at("kind")));
    EXPECT_GE(livestock.size(), 60u);
    for (const char* kind : {"goat", "sheep", "cow", "pig", "rabbit"})
        EXPECT_TRUE(livestockKinds.contains(QLatin1String(kind))) << kind;
}

// ---- What a grower would check ----

int fastestMaturity(const Json& crop) {
    // 0 stands for "no variety gives a maturity", and both callers skip the crop then. This works
    // because RulesAreSaneAndEveryAnnualHasACalendar requires real values to be above 0.
    // Maturities of 80, 55 and 70 give 55.
    int fastest = 0;
    for (const auto& v : crop.value("varieties", Json::array()))
        if (v.contains("days_to_maturity")) {
            const int days = v.at("days_to_maturity").get<int>();
            // The first value replaces the 0 outright; taking the minimum with it would keep 0 for
            // good.
            fastest = fastest == 0 ? days : std::min(fastest, days);
        }
    return fastest;
}

// A harvest opens once the fastest variety can be ready from the earliest sowing or transplanting
// (for mushrooms: inoculation), give or take a few weeks; a mushroom's not months after that.
TEST_F(ShippedCatalogue, HarvestWindowsOpenWhenTheFastestVarietyCanBeReady) {
    constexpr int kFewWeeks = 21;
    for (const auto& c : crops()) {
        // Perennials are left to the next test, which works without a shared reference.
        if (c.at("is_perennial").get<bool>())
            continue;
        const int fastest = fastestMaturity(c);
        if (fastest == 0)
            continue;
        // Mushrooms have no sowing rule to go by, so their "other" action is taken as the start.
        // For the remaining crops "other" is ignored.
        const bool mushroom = c.at("category") == "mushroom";
        // Each harvest rule is checked on its own, against the earliest start that counts from the
        // same reference.
        for (const auto& harvest : c.at("rules")) {
            if (harvest.at("action") != "harvestWindowOpen")
                continue;
            std::optional<int> earliestStart;
            for (const auto& r : c.at("rules")) {
                const std::string action = r.at("action").get<std::string>();
                const bool start =
                    action == "sowOutdoor" || action == "transplantOut" || (mushroom && action == "other");
                // Offsets can only be subtracted when they count from the same event. A start tied
                // to another reference is passed over here and covered by the next test.
                if (!start || r.at("reference") != harvest.at("reference"))
                    continue;
                const int day = r.at("offset_min_days").get<int>();
                earliestStart = earliestStart ? std::min(*earliestStart, day) : day;
            }
            // Without a start on the same reference there is nothing to compare, so the harvest
            // rule is skipped, not failed.
            if (!earliestStart)
                continue;
            // With sowing on day 14 and a fastest variety of 50 days, ready is 64, so the harvest
            // may open from day 43 on.
            const int ready = *earliestStart + fastest;
            const int opens = harvest.at("offset_min_days").get<int>();
            EXPECT_GE(opens, ready - kFewWeeks)
                << c.at("name") << " opens on day " << opens << ", ready on " << ready;
            // Only mushrooms have an upper limit: with ready at 64 they must also open by day 85.
            // Other crops may open later than their fastest variety.
            if (mushroom) {
                EXPECT_LE(opens, ready + kFewWeeks)
                    << c.at("name") << " opens on day " << opens << ", ready on " << ready;
            }
        }
    }
}

// The same check for every crop, perennials and roots included, whatever anchors its planting and
// its harvest count from: both are put on one season (the first frost 180 days after the last), and
// a harvest before the planting is the next year's.
TEST_F(ShippedCatalogue, HarvestOpensOnceTheFastestVarietyIsReadyFromAnyAnchor) {
    constexpr int kSeasonDays = 180;
    constexpr int kFewWeeks = 21;
    // Puts a rule on one scale with the last frost as day 0. An offset of -30 from the first frost
    // becomes day 150, and one of 14 from the last frost stays 14. Any reference other than
    // firstFrost is read as day 0 too.
    const auto seasonDay = [](const Json& rule) {
        return rule.at("offset_min_days").get<int>() +
               (rule.at("reference") == "firstFrost" ? kSeasonDays : 0);
    };
    for (const auto& c : crops()) {
        const int fastest = fastestMaturity(c);
        if (fastest == 0)
            continue;
        const bool mushroom = c.at("category") == "mushroom";
        // The earliest planting over all the rules, whatever they count from; that is the
        // difference from the test above.
        std::optional<int> planted;
        for (const auto& r : c.at("rules")) {
            const std::string action = r.at("action").get<std::string>();
            if (action == "sowOutdoor" || action == "transplantOut" || (mushroom && action == "other"))
                planted = planted ? std::min(*planted, seasonDay(r)) : seasonDay(r);
        }
        if (!planted)
            continue;
        for (const auto& harvest : c.at("rules")) {
            if (harvest.at("action") != "harvestWindowOpen")
                continue;
            int opens = seasonDay(harvest);
            // Planting on day 150 and a harvest on day 60 means the following summer: 60 + 365 =
            // 425, which is 275 days of growth. A harvest on the planting day itself is not moved
            // and counts as 0 days.
            if (opens < *planted)
                opens += 365;
            // Only the lower limit is checked, for mushrooms as well. A variety needing 240 days
            // passes with 275, since at least 219 are asked for.
            EXPECT_GE(opens - *planted, fastest - kFewWeeks)
                << c.at("name") << ": harvest opens " << opens - *planted
                << " days after planting, the fastest "
                << "variety needs " << fastest;
        }
    }
}

TEST_F(ShippedCatalogue, CalendarsFollowHowTheCropsGrow) {
    // Old-wood bloomers set next year's flowers on this year's growth: pruned after they flower,
    // never before the spring bloom.
    static const char* const kOldWoodBloomers[] = {
        "Syringa",     "Hydrangea macrophylla", "Forsythia", "Rhododendron", "Camellia",
        "Chaenomeles", "Philadelphus",          "Deutzia",   "Weigela"};
    // Hardy perennial legumes and grasses sown for cover.
    static const char* const kFrostHardy[] = {"Alfalfa"};
    for (const auto& c : crops()) {
        const std::string name = c.at("name").get<std::string>();
        // A crop without a Latin name gets an empty string, which starts with none of the names
        // tested below, so those rules pass it by.
        const QString latin = text(c.value("latin_name", Json("")));
        for (const auto& r : c.at("rules")) {
            // Corn resents transplanting: it is sown where it grows.
            if (latin.startsWith(QLatin1String("Zea mays"))) {
                EXPECT_NE(r.at("action"), "sowIndoor") << name;
            }
            // Compares by prefix, so a genus covers all its species and hybrids. Hydrangea is
            // listed with its species, so that other hydrangeas are not held to this rule.
            const bool oldWood =
                std::any_of(std::begin(kOldWoodBloomers), std::end(kOldWoodBloomers),
                            [&](const char* genus) { return latin.startsWith(QLatin1String(genus)); });
            // Only pruning counted from the last frost is limited, to 21 days after it or later.
            // Pruning tied to another reference is not looked at.
            if (oldWood && r.at("action") == "prune" && r.at("reference") == "lastFrost") {
                EXPECT_GE(r.at("offset_min_days").get<int>(), 21) << name << ": pruned before it flowers";
            }
        }
    }
    for (const char* hardy : kFrostHardy) {
        const Json* crop = cropNamed(QString::fromLatin1(hardy));
        // Fatal because the next line dereferences the pointer; a renamed crop has to be renamed
        // in the list above too.
        ASSERT_TRUE(crop) << hardy;
        // The fact is the string "yes", not a boolean, and a missing fact reads as empty and
        // fails.
        EXPECT_EQ(crop->at("default_variety").at("grow_facts").value("frost_hardy", ""), "yes") << hardy;
    }
}

// Makes a key that ignores case, punctuation and word order: "Red, Cherry" and "cherry red" both
// give "cherry red". Any character outside a-z and 0-9 splits words, accented letters included, so
// the key is for comparing and not for display.
QString wordsKey(const QString& name) {
    static const QRegularExpression kNonWord(QStringLiteral("[^a-z0-9]+"));
    QStringList words = name.toLower().split(kNonWord, Qt::SkipEmptyParts);
    words.sort();
    return words.join(u' ');
}

// Drops a bracketed part and the blanks before it, so "Squash (moschata)" becomes "squash". The
// match is greedy, running from the first opening bracket to the last closing one. It works on a
// copy because remove() changes the string in place.
QString withoutEpithet(const QString& cropName) {
    static const QRegularExpression kParenthesised(QStringLiteral("\\s*\\(.*\\)"));
    return QString(cropName).remove(kParenthesised).trimmed().toLower();
}

// Each crop lists real cultivars of its own species, each once.
TEST_F(ShippedCatalogue, VarietiesAreDistinctCultivarsOfTheirCrop) {
    // One cultivar under two names.
    static const std::pair<const char*, const char*> kSynonyms[] = {
        {"Lacinato", "Nero di Toscana"},
        {"Lacinato", "Tuscan"},
        {"De Cicco", "Di Ciccio"},
        {"Dwarf Blue Curled Vates", "Vates Blue Curled Scotch"}};
    // Varieties of another species than their crop's: they carry their own botanical name.
    static const std::pair<const char*, const char*> kOtherSpecies[] = {
        {"Chives", "Garlic Chives"},   {"Mint", "Spearmint"},
        {"Mint", "Peppermint"},        {"Mint", "Apple Mint"},
        {"Sorrel", "French Sorrel"},   {"Lemongrass", "East Indian"},
        {"Kale", "Red Russian"},       {"Kale", "Siberian"},
        {"Winter squash", "Delicata"}, {"Winter squash", "Acorn Table Queen"}};
    // Cultivars a crop is named after.
    static const QSet<QString> kNamesake{QStringLiteral("tabasco pepper|tabasco")};

    for (const auto& c : crops()) {
        const QString crop = text(c.at("name"));
        const QString cropKey = withoutEpithet(crop);
        // Maps the word key to the name as written, so that a failure can show both spellings. It
        // starts empty for each crop: the same cultivar under two crops is the business of
        // ACultivarGrowsUnderOneSpeciesOfItsGenus.
        QHash<QString, QString> byWords;
        QSet<QString> names;
        for (const auto& v : c.value("varieties", Json::array())) {
            const QString name = text(v.at("name"));
            const QString key = name.trimmed().toLower();
            names.insert(key);
            const QString words = wordsKey(name);
            EXPECT_FALSE(byWords.contains(words)) << crop.toStdString() << ": " << name.toStdString()
                                                  << " repeats " << byWords.value(words).toStdString();
            // Must come after the check, or each name would be found as a repeat of itself.
            byWords.insert(words, name);

            // " standard" is tested with its leading blank, so it has to be a separate last word
            // and not just the end of a longer one.
            const bool placeholderWord =
                key.endsWith(QLatin1String("straight species")) || key.endsWith(QLatin1String(" standard"));
            // Catches a variety that repeats the crop's name or its leading words: under "Hot
            // pepper" both "Hot pepper" and "Hot" are caught. The added blank stops a mere part of
            // a word from matching.
            const bool cropsOwnName = key == cropKey || cropKey.startsWith(key + u' ');
            EXPECT_FALSE(placeholderWord)
                << crop.toStdString() << ": " << name.toStdString() << " is no cultivar";
            // The exemption is keyed by crop and variety together, so "Tabasco" is accepted under
            // Tabasco pepper and nowhere else by this route. The crop's name keeps any bracketed
            // part here, unlike cropKey.
            if (!kNamesake.contains(crop.toLower() + u'|' + key)) {
                EXPECT_FALSE(cropsOwnName)
                    << crop.toStdString() << ": " << name.toStdString() << " names the crop";
            }
        }
        // Runs after the variety loop because it needs the full set of names. A pair fails only
        // when one crop lists both; either name alone is fine.
        for (const auto& [a, b] : kSynonyms) {
            EXPECT_FALSE(names.contains(QString::fromLatin1(a).toLower()) &&
                         names.contains(QString::fromLatin1(b).toLower()))
                << crop.toStdString() << ": " << a << " and " << b << " are one cultivar";
        }
    }
    for (const auto& [cropName, variety] : kOtherSpecies) {
        const Json* crop = cropNamed(QString::fromLatin1(cropName));
        ASSERT_TRUE(crop) << cropName;
        // A listed variety that the crop does not have is passed over, whereas a missing crop
        // stops the test above.
        for (const auto& v : crop->value("varieties", Json::array()))
            if (v.at("name") == variety) {
                // Both checks are needed: a variety without its own Latin name reads as empty in
                // the next one, which differs from the crop's name and would pass.
                EXPECT_TRUE(v.contains("latin_name")) << cropName << " / " << variety;
                EXPECT_NE(text(v.value("latin_name", Json(""))), text(crop->value("latin_name", Json(""))))
                    << cropName << " / " << variety;
            }
    }
}

// The botanical name a variety grows under: its own, or its crop's.
QStringList speciesOf(const Json& crop, const Json& variety) {
    // Keeps genus and species only, so varieties of one species compare equal: "Capsicum annuum
    // var. glabriusculum" gives "capsicum" and "annuum". With no Latin name on either the list is
    // empty, and callers must check its size before reading it.
    const QString latin = text(variety.value("latin_name", crop.value("latin_name", Json(""))));
    return latin.toLower().split(u' ', Qt::SkipEmptyParts).mid(0, 2);
}

// A cultivar belongs to one species: listed under two crops of one genus, one of them is wrong.
TEST_F(ShippedCatalogue, ACultivarGrowsUnderOneSpeciesOfItsGenus) {
    struct Listing {
        QString crop;
        QStringList species;
    };
    // Groups listings from the whole catalogue by cultivar name, remembering the crop for the
    // message. Unlike the per-crop test above, this finds one name used under different crops.
    QHash<QString, std::vector<Listing>> byName;
    for (const auto& c : crops())
        for (const auto& v : c.value("varieties", Json::array()))
            byName[text(v.at("name")).trimmed().toLower()].push_back({text(c.at("name")), speciesOf(c, v)});
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        for (std::size_t i = 0; i < it->size(); ++i)
            for (std::size_t j = i + 1; j < it->size(); ++j) {
                const Listing& a = (*it)[i];
                const Listing& b = (*it)[j];
                // Different genera may share a cultivar name, so only pairs of one genus are
                // compared. A name under Cucurbita pepo and Cucumis melo is skipped; under
                // Cucurbita pepo and Cucurbita maxima it fails. The size test comes first because
                // front() must not be called on an empty list.
                if (a.species.size() < 2 || b.species.size() < 2 || a.species.front() != b.species.front())
                    continue;
                EXPECT_EQ(a.species, b.species)
                    << it.key().toStdString() << " under " << a.crop.toStdString() << " ("
                    << a.species.join(u' ').toStdString() << ") and " << b.crop.toStdString() << " ("
                    << b.species.join(u' ').toStdString() << ")";
            }
}

// "Common chives" is the crop itself, which its "Unspecified" variety already stands for: a
// variety named by a word for the species (or its epithet) and the crop's name is no cultivar.
TEST_F(ShippedCatalogue, NoVarietyIsNamedAfterItsCropsSpecies) {
    static const QSet<QString> kSpeciesWords{"common", "garden", "wild",      "true",
                                             "lacy",   "fibre",  "clustered", "fiber"};
    for (const auto& c : crops()) {
        const QString cropKey = withoutEpithet(text(c.at("name")));
        // The words after the genus. Without a Latin name, splitting the empty string gives one
        // empty part, which mid(1) drops, so no epithet is tried.
        const QStringList epithets = text(c.value("latin_name", Json(""))).toLower().split(u' ').mid(1);
        for (const auto& v : c.value("varieties", Json::array())) {
            if (v.contains("latin_name"))
                continue; // another species, named as such
            const QString name = text(v.at("name")).trimmed().toLower();
            // The blank before the crop's name makes sure that something precedes it as a separate
            // word.
            if (!name.endsWith(u' ' + cropKey))
                continue;
            // Takes off the crop's name and the blank: "common chives" has 13 characters, less 6
            // for "chives" and 1 for the blank, leaving "common". A qualifier of several words
            // matches neither test below.
            const QString qualifier = name.left(name.size() - cropKey.size() - 1);
            const bool namesTheSpecies = kSpeciesWords.contains(qualifier) ||
                                         std::any_of(epithets.begin(), epithets.end(), [&](const QString& e) {
                                             // Accepts a shortened epithet, but only from four
                                             // letters up, so that a short ordinary word is not
                                             // taken for the start of a botanical one.
                                             return qualifier.size() >= 4 && e.startsWith(qualifier);
                                         });
            EXPECT_FALSE(namesTheSpecies) << text(c.at("name")).toStdString() << ": " << name.toStdString();
        }
    }
}

// A colour of a breed is described with the breed, not listed as a breed of its own.
TEST_F(ShippedCatalogue, BreedsAreNotColoursOfAnotherBreed) {
    // Words are split at blanks only, so a hyphenated colour such as "silver-laced" is one word
    // and needs its own entry.
    static const QSet<QString> kColours{"buff",    "black",  "white",    "blue",         "red",
                                        "silver",  "golden", "gold",     "partridge",    "lavender",
                                        "splash",  "barred", "speckled", "silver-laced", "gold-laced",
                                        "wheaten", "cuckoo", "mottled",  "columbian",    "birchen"};
    for (const char* file : {seed_shapes::kBreedsFile, seed_shapes::kLivestockBreedsFile}) {
        const Json top = load(file);
        // Keys combine kind and name, so a breed is compared only with breeds of the same kind.
        QSet<QString> names;
        for (const auto& b : top.at("breeds"))
            names.insert(text(b.at("kind")) + u'|' + text(b.at("name")).toLower());
        // A second pass, because the plain breed may stand later in the file than its coloured
        // form.
        for (const auto& b : top.at("breeds")) {
            const QStringList words = text(b.at("name")).toLower().split(u' ', Qt::SkipEmptyParts);
            // Tries each split into leading words and a rest, leaving at least one word on both
            // sides, so one-word names are not tested. "Buff Orpington" fails if "Orpington" is
            // listed for the same kind.
            for (qsizetype i = 1; i < words.size(); ++i) {
                const QStringList colour = words.mid(0, i);
                // All the leading words must be colours: "Black Copper Marans" splits after
                // "black" but not after "copper", so only "copper marans" is looked up as a breed.
                const bool allColour = std::all_of(colour.begin(), colour.end(),
                                                   [](const QString& w) { return kColours.contains(w); });
                EXPECT_FALSE(allColour && names.contains(text(b.at("kind")) + u'|' + words.mid(i).join(u' ')))
                    << b.at("name") << " is a colour of " << words.mid(i).join(u' ').toStdString();
            }
        }
    }
}

} // namespace
} // namespace vd
