#pragma once

#include "data/enums.h"
#include "data/rows/crops_row.h"
#include "data/rows/varieties_row.h"
#include "data/services/advisories/public/crop_nutrition.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace vd {

// What the catalogue browser lists, read in one go.
struct CatalogueSnapshot {
    std::vector<Crop> crops;                    // by name
    std::vector<Variety> varieties;             // the database's order
    QSet<QString> growingVarietyIds;            // varieties with an active planting on any place
    QSet<QString> nativeKeys;                   // species keys native at the active place's state
    QHash<QString, NativeStatus> freshStatuses; // by species key, the cached answers still fresh
    bool operator==(const CatalogueSnapshot&) const = default;
};

enum class CatalogueLifecycle { any, perennial, annual };

struct CatalogueFilters {
    QString search{}; // trimmed and lower-cased
    CatalogueLifecycle lifecycle = CatalogueLifecycle::any;
    std::optional<PlantUse> use{};
    std::optional<GrowthHabit> form{};
    bool nativeOnly = false;
    std::optional<QString> sortNutrient{};
};

// One crop row of the browser with its variety rows in showing order.
struct CatalogueCropRow {
    const Crop* crop = nullptr;
    std::vector<const Variety*> varietyRows; // the default first when shown, then the named ones
    int namedVarieties = 0;
    bool growing = false;
    std::optional<double> nutrientValue{};
    std::optional<Variety> defaultVariety{};
};

// The variety lists of every crop, in snapshot order: grouped once per data change.
class CatalogueIndex {
public:
    explicit CatalogueIndex(const CatalogueSnapshot& snapshot);
    const std::vector<const Variety*>& varietiesOf(const QString& cropId) const;
    const CatalogueSnapshot& snapshot() const { return m_snapshot; }

private:
    const CatalogueSnapshot& m_snapshot;
    QHash<QString, std::vector<const Variety*>> m_byCrop;
    std::vector<const Variety*> m_none;
};

// 0 name equals the query, 1 starts with it, 2 contains it, 3 latin name, 4 other names,
// 5 a variety's name; none when nothing holds. `query` is already trimmed and lower-cased.
std::optional<int> catalogSearchRank(const Crop& crop, const std::vector<const Variety*>& varieties,
                                     const QString& query);

// The crops that pass the filters, in browsing order, each with its variety rows.
std::vector<CatalogueCropRow> buildCatalogueRows(const CatalogueIndex& index, const CatalogueFilters& filters,
                                                 const QMap<QString, CropNutrition>& nutrition,
                                                 const std::optional<QString>& nameRegion);

// How many filters the badge counts; native only counts only with 10 or more native keys.
int activeFilterCount(const CatalogueFilters& filters, int nativeKeyCount);

// "12 mg", "2.4 g": no decimals from 10 up, one below; the unit from the key's ending.
QString nutrientPillText(double value, const QString& key);
// "Zone 5  ·  Self-fertile" from a merged variety: the first two of zone, pollination and days.
std::optional<QString> varietyGlance(const Variety& merged);

struct NutrientOption {
    const char* key;
    const char* label;
};
const std::vector<NutrientOption>& nutrientOptions();

} // namespace vd
