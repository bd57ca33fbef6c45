#pragma once

#include "data/enums.h"
#include "data/reference/seed_file.h"
#include "data/tables/crops_table.h"
#include "data/tables/lifecycle_rules_table.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// A shipped crop that the stored catalogue lacks.
struct CatalogTopUpCandidate {
    QString name;
    std::optional<QString> latinName;
    PlantUse plantUse = PlantUse::vegetable;
    GrowthHabit habit = GrowthHabit::unknown;
    bool isPerennial = false;
    OrderedJson entry;
};

// The shipped varieties one stored crop lacks (`missing` is never empty).
struct CatalogVarietyAddition {
    QString cropId;
    QString cropName;    // the stored name, for log labels
    QString shippedName; // the shipped crop's name, trimmed: the new varieties' ids come from it
    std::vector<OrderedJson> missing;
};

// The empty facts of one stored variety that the shipped catalogue can fill; only the columns to
// fill are present in `patch`.
struct CatalogVarietyPatch {
    QString id;
    VarietiesCompanion patch;
};

// The use, habit and perennial flag a stored crop should have.
struct CatalogCategoryFix {
    PlantUse cat = PlantUse::vegetable;
    GrowthHabit habit = GrowthHabit::unknown;
    QString id;
    bool perennial = false;
};

// Brings a stored crop catalogue up to the one shipped in "assets/seed/crops.json" without
// re-importing it: adds what is missing, fills gaps, renames, realigns and prunes. Holds only the
// database handle; every operation reads the asset and the tables afresh.
class CatalogTopUpService {
public:
    explicit CatalogTopUpService(GardenDatabase& database)
        : m_db(database) {}

    // The "crops" entries of the shipped catalogue, parsed on every call; an entry that is no
    // object fails naming it.
    static std::vector<OrderedJson> _loadShipping();

    // ---- New crops ----
    std::vector<CatalogTopUpCandidate> preview();
    // Inserts in batches of 50, each crop in its own savepoint: a crop that fails is logged and
    // skipped while the rest of its batch commits. Returns the number of crops inserted.
    int apply(const std::vector<CatalogTopUpCandidate>& candidates);
    // Adds the shipped crops of these names that no stored crop has (names compared trimmed,
    // case ignored).
    int addByName(const QSet<QString>& names);

    // ---- Varieties ----
    // Shipped varieties a stored crop lacks. One whose preset id is already held cannot be
    // inserted and is left out, so the count is what addNewVarieties will write.
    std::vector<CatalogVarietyAddition> previewNewVarieties();
    // The number of varieties inserted; an id already taken is left alone and not counted.
    int addNewVarieties(const std::vector<CatalogVarietyAddition>& additions);
    // Patches written plus crops moved to the mushroom use.
    int enrichExistingVarieties();
    // What enrichExistingVarieties would write: patches plus mushroom moves.
    int previewVarietyEnrichments();

    // ---- Names, alternative names and categories ----
    int renameStalePresetCrops(bool dryRun = false);
    int enrichExistingCropsAka(bool dryRun = false);
    int realignCropCategories();
    int previewCategoryFixes();

    // ---- Stale preset varieties ----
    int pruneStalePresetVarieties(bool dryRun = false);

    // ---- Lifecycle rule repairs (catalog_top_up_lifecycle_repairs.cpp) ----
    // The shipped rules a stored crop's template lacks (by id and by content); a dry run counts
    // them without writing.
    int backfillMissingLifecycleRules(bool dryRun = false);

private:
    friend struct CatalogTopUpServiceTestAccess; // the tests check the matching keys directly

    // The entry's latin name, or the curated one for its name when it carries none.
    static std::optional<QString> _effectiveLatin(const OrderedJson& entry);
    void _insertCandidate(const CatalogTopUpCandidate& candidate, const QDateTime& now);
    // Over the shipped entries already read, so one step parses the catalogue once.
    std::vector<CatalogVarietyPatch> _computeEnrichments(const std::vector<OrderedJson>& shipping);
    std::vector<QString> _computeMushroomCategoryFixes(const std::vector<OrderedJson>& shipping);
    // Key (trimmed, lower case) to the one crop that has it; keys two crops share are dropped.
    static std::map<QString, Crop> _uniqueBy(const std::vector<Crop>& crops,
                                             const std::function<std::optional<QString>(const Crop&)>& key);
    std::vector<CatalogCategoryFix> _computeRealign();
    // "template|action|reference|min|max": two rules with one key are duplicates.
    static QString _ruleContentKeyOf(const QString& careTemplateId, LifecycleAction action,
                                     LifecycleReference reference, std::int64_t offsetMinDays,
                                     std::int64_t offsetMaxDays);
    static QString _ruleContentKey(const LifecycleRule& rule);

    GardenDatabase& m_db;
};

// How a shipped variety is matched to a stored one.
namespace catalog_matching {

// Trimmed, lower case, curly single quotes made straight, white space runs made one blank; null
// for null or empty.
std::optional<QString> _latinKey(const std::optional<QString>& text);
// The name in lower case, plus the head and the pieces of a parenthesised tail:
// "Cherokee Purple (Cherokee / CP)" gives the whole name, "cherokee purple", "cherokee", "cp".
QSet<QString> _varietyNameKeys(const QString& name);
// The genus of a hybrid latin key ("fragaria × ananassa" gives "fragaria"), or null.
std::optional<QString> _hybridPrimaryLatin(const QString& latinKey);
// The first stored variety matching the shipped one by cultivar latin name, else by name keys.
const Variety* _matchShippingVariety(const std::vector<Variety>& stored, const OrderedJson& shipped);

} // namespace catalog_matching

} // namespace vd
