#pragma once

#include "data/enums.h"
#include "data/reference/seed_file.h"
#include "data/services/catalogue/seed_report.h"
#include "data/tables/crops_table.h"
#include "data/tables/treatment_types_table.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace vd {

class CatalogueReadShare;
class GardenDatabase;
class NotificationsPlugin;
class SeedLoader;

// The repairs that run around the import. They live with the reconciliation code, which
// registers them here; unregistered steps are skipped (0 repairs).
struct SeedRepairSteps {
    std::function<int(SeedLoader&)> startupRepairChain; // when crops already exist; gives catalogRepairs
    std::function<int(SeedLoader&)> postSeedRepairs;    // every call; gives lifecycleRepairs
    std::function<void(SeedLoader&)> frostTenderBackfill;
};

// Fills an empty catalogue from the shipped data files, repairs a stored one, and seeds the
// reference tables (treatment types, rule templates, poultry and livestock breeds) while empty.
class SeedLoader {
public:
    explicit SeedLoader(GardenDatabase& database)
        : m_db(database) {}

    GardenDatabase& database() const { return m_db; }
    // Repairs after this read the crops and the shipped crops file through `share` (none: each
    // reads its own). The share must be of this loader's database and outlive its use here.
    void shareReads(CatalogueReadShare* share) { m_share = share; }

    SeedReport seedIfEmpty();

    // Folds preset rule templates that share one name into the one with the smallest id.
    int dedupePresetRules();

    // Value sets of a crop's default variety and of a named one, from catalogue entries (the
    // entries are those of the crops file, already shape-checked).
    static VarietiesCompanion
    defaultVarietyCompanion(const QString& cropId, const QString& cropName, const OrderedJson* defaultVariety,
                            const QDateTime& now, const std::optional<QString>& idOverride = std::nullopt);
    static VarietiesCompanion namedVarietyCompanion(const QString& cropId, const QString& varietyId,
                                                    const QDateTime& now, const OrderedJson& entry,
                                                    bool isDefault = false);

    // Ids and parsers shared with the repairs (PresetIds and seed_parsers hold them).
    static QString presetCropId(const QString& name);
    static QString presetCropTemplateId(const QString& name);
    static QString presetCropVarietyId(const QString& cropName);
    static std::optional<SeasonRole> parseSeasonRole(const OrderedJson& value);
    // The shipped treatment catalogue, its shape checked, one row per entry (no id or times).
    static std::vector<TreatmentTypesCompanion> shippedTreatmentTypes();
    static std::optional<QString> parseRegionTags(const OrderedJson& value);
    static LifecycleAction parseLifecycleAction(const QString& text);
    static LifecycleReference parseLifecycleReference(const QString& text);

    // The crop / variety / planting merges (seed_loader_merges.cpp, pepper_consolidation.cpp).
    // Plantings saved repeatedly within two minutes fold into the earliest; the number removed.
    int dedupeDuplicatePlantings();
    // Crops equal by name key, any source, unless their latin names differ; the number removed.
    int dedupeAnySourceCrops();
    // The first crop of each alias name folded into the canonical crop; the number merged.
    int mergeCrossNameDuplicateCrop(const QString& canonicalName, const QStringList& aliasNames);
    // Crops sharing a latin name folded into the one carrying a shipped name; the number removed.
    int mergeImportedDuplicateCrops();
    // Alternative names (also_known_as) with one name added; the stored text when nothing is.
    static std::optional<QString> addAka(const std::optional<QString>& stored, const QString& newName,
                                         const QString& survivorName);
    // Alternative names with incoming comma-separated names merged in; none when none remain.
    static std::optional<QString> mergeAka(const std::optional<QString>& stored, const QString& incoming,
                                           const QString& cropName);
    // Legacy pepper crops folded into "Hot pepper" / "Sweet pepper"; the number of crops folded.
    int consolidatePepperCrops();
    // 1 when a "Habanero" crop was folded into "Hot pepper", else 0.
    int mergeHabaneroCropIntoHotPepper();
    // Preset cole-crop varieties filed under another crop moved to (or folded into) their own.
    int repairColeCropVarietyMisattribution();

    // Reminder pruning (seed_loader_reminder_pruning.cpp).
    // The rule id a lifecycle reminder's notes carry in "[lifecycle-<rule id>-<year>]" (or the
    // spring window's "[lifecycle-<rule id>-<year>-spring]"); none for other notes and for the
    // grouped sowing reminders ("sow-indoor-", "sow-outdoor-").
    static std::optional<QString> lifecycleRuleIdOf(const std::optional<QString>& notes);
    // Deletes open lifecycle reminders whose rule no longer exists. Returns the number deleted.
    int pruneOrphanedLifecycleReminders();
    // Deletes open reminders about archived records (properties, their plots, plantings, hives,
    // flocks, birds, livestock). Returns the number deleted.
    int pruneRemindersForArchivedTargets();

    // Catalogue attribute backfills (seed_loader_backfills.cpp), run by the start-up repair chain.
    // Each fills only NULL columns, one update per row, and returns the number of rows updated.
    int _backfillLatinNames();
    int _backfillRotationFamilies();
    int _backfillSeasonRoles();
    int _backfillRegionTags();
    int _backfillFrostTenderVarieties();

    // Identity, de-duplication, curated-name and lifecycle rule repairs
    // (seed_loader_identity_repairs.cpp, seed_loader_lifecycle_repairs.cpp).
    // Each returns the number of rows it changed; with dryRun it writes nothing and returns the
    // number it would change.
    int stampCatalogIds(bool dryRun = false);
    int reparentCatalogVarieties(bool dryRun = false);
    int repairVarietyLatins(bool dryRun = false);
    // Breeds an older release shipped and this one withdrew: birds on one move to its successor
    // (their own records stay), then the withdrawn row goes. Breeds are seeded only into an empty
    // table, so an existing file keeps them otherwise.
    int foldWithdrawnBreeds(bool dryRun = false);
    // Rewrites the closed words of the breed rows the catalogue ships (poultry: purpose, colour,
    // broodiness, temperament and size groups; livestock: kind and purpose, and the details its
    // page shows: facts, weights, sources), ids kept, to the shipped ones: a file seeded by an
    // older release kept words the breed screens no longer know, and none of the facts a later
    // release added. The number of rows changed.
    int repairShippedBreedWords(bool dryRun = false);
    // The details object a livestock catalogue entry is stored with (facts, weights, sources,
    // milk, lambs, harvest weight, conservation note), as compact JSON text.
    static QString livestockDetailsJson(const OrderedJson& entry);
    // Folds preset crops of exactly one name into one survivor; the number of crops removed.
    int dedupePresetCrops(bool dryRun = false);
    // Every preset crop that shares its name with another, less one per name; the latin and
    // catalogue checks of the real run are not applied, so it can exceed what a run removes.
    int previewDedupePresetCropsCount();
    // Curated renames, latin clearances and merges from the crop-name repair file.
    int repairCropNames(bool dryRun = false);
    // Fixed corrections of the start-up chain; both set updated_at.
    int _renameMislabeledCrop(const QString& from, const QString& to);
    int _capitalizeCropNames();

    int dedupePresetLifecycleRules(bool dryRun = false);
    // Lifecycle rule repairs of the start-up chain.
    int _backfillDuplicateTransplantLifecycleRules();
    int _backfillDistinctPepperSpeciesLifecycleRules();
    int _backfillHabaneroVarietyCareOverride();

    static void setRepairSteps(SeedRepairSteps steps);
    static SeedRepairSteps repairSteps();

private:
    friend struct SeedLoaderTestAccess; // the tests seed, delete and key rows directly

    // Each reads its file whole, checks every entry and writes all rows in one transaction, or
    // nothing. Return the number of rows written.
    int _seedCrops();
    int _seedTreatmentTypes();
    int _seedRuleTemplates();
    int _seedBreeds();
    int _seedLivestockBreeds();

    static QString _slug(const QString& text);
    static PlantUse _parsePlantUse(const QString& category);
    static GrowthHabit _parseGrowthHabit(const std::optional<QString>& habit);
    static RuleKind _parseRuleKind(const QString& text);
    static RuleAppliesTo _parseRuleAppliesTo(const QString& text);
    static TreatmentTargetKind _parseTreatmentTargetKind(const QString& text);

    // Catalogue row deletion (seed_loader_deletion.cpp): a tombstone without payload, then the one
    // row. No transaction of their own; VarietyFold holds them and refuses while user rows would
    // cascade away.
    void _deleteCropRow(const QString& id);
    void _deleteVarietyRow(const QString& id);
    void _deleteCareTemplateRow(const QString& id);

    // One cluster in its own transaction; 0 (and a crash-log entry) when it fails.
    int _mergeClusterTolerant(const struct Planting& survivor, const std::vector<struct Planting>& losers);
    int _mergeDuplicatePlantings(const struct Planting& survivor, const std::vector<struct Planting>& losers);

    // Open reminders: only these are ever pruned; completed and dismissed ones stay as history.
    static const QStringList& _activeReminderStatuses();
    // A LIKE pattern, used with ESCAPE '!', that matches texts containing `text` literally.
    static QString _likeContaining(const QString& text);
    // Deletes reminders by id in one unit (all or none).
    void _deleteRemindersById(const QStringList& reminderIds);
    // The notification id of a reminder: its id's hash, low 31 bits.
    static int _notificationIdFor(const QString& reminderId);
    // Withdraws each reminder's notification; a failing withdrawal is skipped. Never throws.
    static void _cancelNotifications(const QStringList& reminderIds, NotificationsPlugin* service);

    static const QStringList& _frostTenderCropNames();
    int _clearFabricatedCropLatins(const OrderedJson& repairFile, bool dryRun = false);
    int _applyCuratedMerges(const OrderedJson& repairFile, bool dryRun = false);

    int countOf(const char* table);
    std::shared_ptr<const std::vector<Crop>> allCrops();
    std::shared_ptr<const OrderedJson> shippedCropsFile();

    GardenDatabase& m_db;
    CatalogueReadShare* m_share = nullptr;
};

} // namespace vd
