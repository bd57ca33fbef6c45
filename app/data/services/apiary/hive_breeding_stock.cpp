#include "data/services/apiary/hive_breeding_stock.h"

#include "data/db/garden_database.h"
#include "data/repositories/user_profile_repository.h"
#include "data/services/apiary/hive_genetics_service.h"
#include "data/services/apiary/public/hive_genetics_verdict.h"

#include <algorithm>
#include <map>

namespace vd {

std::optional<double> BreedingStockRow::composite() const {
    if (!genetics)
        return std::nullopt;
    return geneticsComposite(*genetics, weighted);
}

const Queen* BreedingStockRow::founder() const {
    if (!genetics)
        return nullptr;
    return genetics->lineage.empty() ? &genetics->queen : &genetics->lineage.back();
}

std::vector<BreedingStockRow> loadBreedingStock(GardenDatabase& db) {
    const auto active = db.hives().select(QStringLiteral("\"status\" = 'active'"));
    std::map<QString, QString> names;
    for (const Hive& h : db.hives().select())
        names[h.id] = h.name;
    const auto profile = UserProfileRepository(db).loadActiveLocationProfile();
    const bool weighted = profile && profile->hiveGeneticsHeritabilityWeighted;
    HiveGeneticsService genetics(db);
    std::vector<BreedingStockRow> out;
    out.reserve(active.size());
    for (const Hive& h : active) {
        BreedingStockRow row{h, genetics.currentGeneticsFor(h.id), weighted, std::nullopt};
        if (const Queen* founder = row.founder())
            if (auto it = names.find(founder->hiveId); it != names.end())
                row.founderHiveName = it->second;
        out.push_back(std::move(row));
    }
    return out;
}

namespace {

std::optional<double> breedingStockKey(const BreedingStockRow& r, BreedingStockSort by) {
    if (!r.genetics)
        return std::nullopt;
    switch (by) {
    case BreedingStockSort::composite:
        return r.composite();
    case BreedingStockSort::temperament:
        return r.genetics->temperamentScore;
    case BreedingStockSort::brood:
        return r.genetics->broodScore;
    case BreedingStockSort::hygienic:
        return r.genetics->hygienicScore;
    case BreedingStockSort::swarmTendency:
        return r.genetics->swarmScore;
    case BreedingStockSort::name:
        break;
    }
    return std::nullopt;
}

} // namespace

std::vector<BreedingStockRow> sortedBreedingStock(std::vector<BreedingStockRow> rows, BreedingStockSort by,
                                                  bool descending) {
    std::stable_sort(rows.begin(), rows.end(), [&](const BreedingStockRow& a, const BreedingStockRow& b) {
        if (by == BreedingStockSort::name)
            return a.hive.name < b.hive.name;
        const auto ka = breedingStockKey(a, by);
        const auto kb = breedingStockKey(b, by);
        if (!ka && !kb)
            return a.hive.name < b.hive.name;
        if (!ka || !kb)
            return ka.has_value();
        return descending ? *ka > *kb : *ka < *kb;
    });
    return rows;
}

std::vector<BreedingStockGroup> groupedByFounder(const std::vector<BreedingStockRow>& sorted) {
    std::vector<BreedingStockGroup> groups;
    std::map<QString, std::size_t> at;
    for (const BreedingStockRow& r : sorted) {
        const Queen* founder = r.founder();
        const QString key = founder ? founder->id : QString::fromLatin1(kNoLineageGroup);
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.emplace(key, groups.size()).first;
            groups.push_back({key, founder ? std::optional(*founder) : std::nullopt, r.founderHiveName, {}});
        }
        groups[it->second].rows.push_back(r);
    }
    return groups;
}

} // namespace vd
