/*
 * Turns a snapshot of crops and varieties into the ordered rows of a catalogue browser.
 * buildCatalogueRows drops the crops that fail a filter or the search, sorts the rest as light
 * records, and only then builds a full row for each, reaching its varieties through
 * CatalogueIndex. Index and rows hold pointers into the snapshot, so it must outlive both and stay
 * unchanged meanwhile. The smaller functions at the end supply filter counts and short display
 * texts.
 */
#include "data/services/catalogue/public/catalogue_browse.h"

#include "data/services/catalogue/public/variety_facts.h"
#include "data/services/natives/public/native_name_key.h"
#include "data/services/plant_names/public/regional_crop_names.h"

#include <QStringList>
#include <algorithm>

namespace vd {

// Groups the varieties by crop id in one pass, so a later lookup needs no scan. The map keeps
// addresses of the snapshot's own elements: resizing or destroying that vector leaves them
// dangling.
CatalogueIndex::CatalogueIndex(const CatalogueSnapshot& snapshot)
    : m_snapshot(snapshot) {
    for (const Variety& v : snapshot.varieties)
        m_byCrop[v.cropId].push_back(&v);
}

// Returns a reference in both cases, so nothing is copied; a crop without varieties gets the
// shared empty list m_none.
const std::vector<const Variety*>& CatalogueIndex::varietiesOf(const QString& cropId) const {
    const auto it = m_byCrop.constFind(cropId);
    return it == m_byCrop.constEnd() ? m_none : *it;
}

// Lower ranks are better matches, and the first test that holds decides. The query is compared as
// given with lower-cased text, so it has to arrive in lower case. For "kale", a crop "Kale" ranks
// 0, "Kale mix" 1 and "Sea kale" 2; a crop matched only through a variety's name ranks 5, and no
// match gives nullopt.
std::optional<int> catalogSearchRank(const Crop& crop, const std::vector<const Variety*>& varieties,
                                     const QString& query) {
    const QString name = crop.name.toLower();
    if (name == query)
        return 0;
    if (name.startsWith(query))
        return 1;
    if (name.contains(query))
        return 2;
    if (crop.latinName.value_or(QString()).toLower().contains(query))
        return 3;
    if (crop.alsoKnownAs.value_or(QString()).toLower().contains(query))
        return 4;
    for (const Variety* v : varieties)
        if (v->name.toLower().contains(query))
            return 5;
    return std::nullopt;
}

namespace {

std::optional<double> nutrientOf(const Crop& crop, const QMap<QString, CropNutrition>& nutrition,
                                 const QString& key) {
    // Nutrition is keyed by the crop's name, not its id, and the match is case-sensitive.
    const auto it = nutrition.constFind(crop.name);
    if (it == nutrition.constEnd())
        return std::nullopt;
    return it->value(key);
}

// Puts named varieties first by lower-cased name and defaults last. The list is taken by value, so
// sorting leaves the index's own order alone.
std::vector<const Variety*> sortedVarieties(std::vector<const Variety*> varieties) {
    std::stable_sort(varieties.begin(), varieties.end(), [](const Variety* a, const Variety* b) {
        if (a->isDefault != b->isDefault)
            return !a->isDefault;
        return a->name.toLower() < b->name.toLower();
    });
    return varieties;
}

CatalogueCropRow rowFor(const Crop& crop, const CatalogueIndex& index, const CatalogueFilters& filters,
                        const QMap<QString, CropNutrition>& nutrition) {
    CatalogueCropRow row;
    row.crop = &crop;
    const Variety* defaultVariety = nullptr;
    std::vector<const Variety*> named;
    for (const Variety* v : sortedVarieties(index.varietiesOf(crop.id))) {
        if (v->isDefault) {
            // If several varieties are marked default, the first in sorted order stands for the
            // crop; the others get no row but still count towards growing below.
            if (!defaultVariety)
                defaultVariety = v;
        } else {
            named.push_back(v);
        }
        if (index.snapshot().growingVarietyIds.contains(v->id))
            row.growing = true;
    }
    if (defaultVariety) {
        row.defaultVariety = *defaultVariety;
        // The default variety gets a row of its own only when it is all the crop has or when it
        // carries grow info. With two named varieties and a bare default there are 2 rows; with
        // grow info there are 3, the default leading. namedVarieties is 2 either way.
        if (named.empty() || varietyHasGrowInfo(*defaultVariety))
            row.varietyRows.push_back(defaultVariety);
    }
    row.varietyRows.insert(row.varietyRows.end(), named.begin(), named.end());
    row.namedVarieties = static_cast<int>(named.size());
    if (filters.sortNutrient)
        row.nutrientValue = nutrientOf(crop, nutrition, *filters.sortNutrient);
    return row;
}

} // namespace

std::vector<CatalogueCropRow> buildCatalogueRows(const CatalogueIndex& index, const CatalogueFilters& filters,
                                                 const QMap<QString, CropNutrition>& nutrition,
                                                 const std::optional<QString>& nameRegion) {
    // What sorting needs and no more, so that full rows are built only for crops that passed the
    // filters.
    struct Kept {
        const Crop* crop;
        int rank;
        double nutrient;
    };
    std::vector<Kept> kept;
    const auto& snapshot = index.snapshot();
    for (const Crop& crop : snapshot.crops) {
        if (filters.lifecycle == CatalogueLifecycle::perennial && !crop.isPerennial)
            continue;
        if (filters.lifecycle == CatalogueLifecycle::annual && crop.isPerennial)
            continue;
        if (filters.use && crop.plantUse != *filters.use)
            continue;
        if (filters.form && crop.habit != *filters.form)
            continue;
        if (filters.nativeOnly) {
            const QString key = nativeLookupKey(crop.latinName.value_or(QString()));
            // A crop without a usable Latin name cannot be looked up, so it counts as not native
            // here.
            if (key.isEmpty() || !snapshot.nativeKeys.contains(key))
                continue;
        }
        double nutrient = 0;
        if (filters.sortNutrient) {
            nutrient = nutrientOf(crop, nutrition, *filters.sortNutrient).value_or(0);
            // Written as a negated comparison so that NaN is dropped along with zero and negative
            // amounts; a missing amount has already become 0.
            if (!(nutrient > 0))
                continue;
        }
        int rank = 0;
        if (!filters.search.isEmpty()) {
            const auto r = catalogSearchRank(crop, index.varietiesOf(crop.id), filters.search);
            if (!r)
                continue;
            rank = *r;
        }
        kept.push_back({&crop, rank, nutrient});
    }
    // A nutrient sort takes precedence over search rank: the search still decides which crops
    // stay, but not their order. Equal amounts keep the snapshot's order because the sort is
    // stable.
    if (filters.sortNutrient) {
        std::stable_sort(kept.begin(), kept.end(),
                         [](const Kept& a, const Kept& b) { return a.nutrient > b.nutrient; });
    } else if (!filters.search.isEmpty()) {
        std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
            if (a.rank != b.rank)
                return a.rank < b.rank;
            return a.crop->name.toLower() < b.crop->name.toLower();
        });
    } else {
        // Only this branch, with neither nutrient sort nor search, takes nameRegion and the region
        // tags into account.
        kept = sortCropsForCatalog<Kept>(
            std::move(kept), [](const Kept& k) { return k.crop->name; }, nameRegion,
            [](const Kept& k) { return k.crop->regionTags; });
    }
    std::vector<CatalogueCropRow> rows;
    rows.reserve(kept.size());
    for (const Kept& k : kept)
        rows.push_back(rowFor(*k.crop, index, filters, nutrition));
    return rows;
}

// Each active filter adds 1; the search text is not counted. The native filter counts only from 10
// known native keys on, so with 9 it adds 0. Perennial plus a nutrient sort gives 2.
int activeFilterCount(const CatalogueFilters& filters, int nativeKeyCount) {
    return int(filters.lifecycle != CatalogueLifecycle::any) + int(filters.use.has_value()) +
           int(filters.form.has_value()) + int(filters.nativeOnly && nativeKeyCount >= 10) +
           int(filters.sortNutrient.has_value());
}

QString nutrientPillText(double value, const QString& key) {
    // The underscore is part of each ending, so "_g" does not match "iron_mg" and the order of the
    // pairs does not matter.
    static const std::vector<std::pair<const char*, const char*>> units = {
        {"_kcal", "kcal"}, {"_g", "g"}, {"_mg", "mg"}, {"_iu", "IU"}, {"_ug", "µg"}};
    QString unit;
    for (const auto& [ending, name] : units)
        if (key.endsWith(QLatin1String(ending))) {
            // The micro sign is not ASCII, so the unit is decoded as UTF-8, unlike the endings.
            unit = QString::fromUtf8(name);
            break;
        }
    // Amounts from 10 up are shown whole, smaller ones with one decimal: 12.6 gives "13" and 2.34
    // gives "2.3".
    const QString number = value >= 10 ? QString::number(value, 'f', 0) : QString::number(value, 'f', 1);
    return number + QLatin1Char(' ') + unit;
}

std::optional<QString> varietyGlance(const Variety& v) {
    QStringList parts;
    if (v.hardinessZoneMin)
        parts << QStringLiteral("Zone ") + *v.hardinessZoneMin;
    if (v.pollinationNote)
        parts << *v.pollinationNote;
    if (v.daysToMaturity)
        parts << QStringLiteral("%1 days").arg(*v.daysToMaturity);
    if (parts.isEmpty())
        return std::nullopt;
    // Only the first two parts are kept, so the order above is a priority: with zone, pollination
    // note and days all present, the days are left out.
    return parts.mid(0, 2).join(QStringLiteral("  ·  "));
}

// Each key ends in a unit suffix that nutrientPillText knows; a new option needs one too, or its
// amount shows without a unit.
const std::vector<NutrientOption>& nutrientOptions() {
    static const std::vector<NutrientOption> options = {
        {"iron_mg", "Iron"},           {"calcium_mg", "Calcium"}, {"vitamin_c_mg", "Vitamin C"},
        {"protein_g", "Protein"},      {"fiber_g", "Fiber"},      {"potassium_mg", "Potassium"},
        {"magnesium_mg", "Magnesium"}, {"folate_ug", "Folate"},   {"zinc_mg", "Zinc"},
        {"energy_kcal", "Calories"}};
    return options;
}

} // namespace vd
