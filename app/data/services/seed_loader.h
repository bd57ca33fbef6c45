#pragma once

#include "data/enums.h"
#include "data/services/seed_file.h"
#include "data/services/seed_report.h"
#include "data/tables/varieties_table.h"

#include <QDateTime>
#include <functional>
#include <optional>

namespace vd {

class GardenDatabase;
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
    explicit SeedLoader(GardenDatabase& database) : m_db(database) {}

    GardenDatabase& database() const { return m_db; }

    SeedReport seedIfEmpty();

    // Each reads its file whole, checks every entry and writes all rows in one transaction, or
    // nothing. Return the number of rows written.
    int _seedCrops();
    int _seedTreatmentTypes();
    int _seedRuleTemplates();
    int _seedBreeds();
    int _seedLivestockBreeds();
    // Folds preset rule templates that share one name into the one with the smallest id.
    int dedupePresetRules();

    // Value sets of a crop's default variety and of a named one, from catalogue entries (the
    // entries are those of the crops file, already shape-checked).
    static VarietiesCompanion defaultVarietyCompanion(const QString& cropId, const QString& cropName,
                                                      const OrderedJson* defaultVariety, const QDateTime& now,
                                                      const std::optional<QString>& idOverride = std::nullopt);
    static VarietiesCompanion namedVarietyCompanion(const QString& cropId, const QString& varietyId,
                                                    const QDateTime& now, const OrderedJson& entry,
                                                    bool isDefault = false);

    // Ids and parsers shared with the repairs (PresetIds and seed_parsers hold them).
    static QString _slug(const QString& text);
    static QString presetCropId(const QString& name);
    static QString presetCropTemplateId(const QString& name);
    static QString presetCropVarietyId(const QString& cropName);
    static PlantUse _parsePlantUse(const QString& category);
    static GrowthHabit _parseGrowthHabit(const std::optional<QString>& habit);
    static std::optional<SeasonRole> parseSeasonRole(const OrderedJson& value);
    static std::optional<QString> parseRegionTags(const OrderedJson& value);
    static LifecycleAction parseLifecycleAction(const QString& text);
    static LifecycleReference parseLifecycleReference(const QString& text);
    static RuleKind _parseRuleKind(const QString& text);
    static RuleAppliesTo _parseRuleAppliesTo(const QString& text);
    static TreatmentTargetKind _parseTreatmentTargetKind(const QString& text);

    static void setRepairSteps(SeedRepairSteps steps);
    static SeedRepairSteps repairSteps();

private:
    int countOf(const char* table);

    GardenDatabase& m_db;
};

} // namespace vd
