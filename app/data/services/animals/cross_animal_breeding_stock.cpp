#include "data/services/animals/cross_animal_breeding_stock.h"

#include "data/db/garden_database.h"
#include "data/tables/hives_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vd {

namespace {

constexpr std::array<std::pair<PoultryKind, const char*>, 7> kPoultryTabs{{
    {PoultryKind::chicken, "Chickens"},
    {PoultryKind::duck, "Ducks"},
    {PoultryKind::goose, "Geese"},
    {PoultryKind::guineaFowl, "Guinea fowl"},
    {PoultryKind::quail, "Quail"},
    {PoultryKind::turkey, "Turkeys"},
    {PoultryKind::other, "Other poultry"},
}};

constexpr std::array<std::pair<LivestockKind, const char*>, 6> kLivestockTabs{{
    {LivestockKind::goat, "Goats"},
    {LivestockKind::sheep, "Sheep"},
    {LivestockKind::pig, "Pigs"},
    {LivestockKind::cow, "Cattle"},
    {LivestockKind::rabbit, "Rabbits"},
    {LivestockKind::other, "Other animals"},
}};

QString titleOr(const std::optional<QString>& name, const std::optional<QString>& mark) {
    if (name && !name->trimmed().isEmpty())
        return *name;
    if (mark && !mark->trimmed().isEmpty())
        return *mark;
    return QStringLiteral("(unnamed)");
}

// Without a recorded mother an animal counts as "zzz", so it sorts after those with one.
QString motherKey(const std::optional<QString>& motherId) {
    return motherId && !motherId->isEmpty() ? *motherId : QStringLiteral("zzz");
}

QString nameKey(const std::optional<QString>& name, const QString& id) {
    return name && !name->isEmpty() ? *name : id;
}

template <class Row> void sortForBreeding(std::vector<Row>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int byMother = QString::compare(motherKey(a.motherId), motherKey(b.motherId));
        if (byMother != 0)
            return byMother < 0;
        return QString::compare(nameKey(a.name, a.id), nameKey(b.name, b.id)) < 0;
    });
}

} // namespace

CrossAnimalStock loadCrossAnimalStock(GardenDatabase& db) {
    CrossAnimalStock stock;
    stock.anyActiveHive = db.hives().count(QStringLiteral("\"status\" = 'active'")) > 0;
    stock.birds = db.birds().all();
    stock.livestock = db.livestock().all();
    return stock;
}

std::vector<BreedingStockTab> breedingStockTabs(CrossAnimalStock stock) {
    std::vector<BreedingStockTab> tabs;
    if (stock.anyActiveHive)
        tabs.push_back({BreedingStockTab::Kind::bees, QStringLiteral("Bees"), {}, {}});
    for (const auto& [kind, label] : kPoultryTabs) {
        BreedingStockTab tab{BreedingStockTab::Kind::poultry, QString::fromLatin1(label), {}, {}};
        std::copy_if(stock.birds.begin(), stock.birds.end(), std::back_inserter(tab.birds),
                     [kind = kind](const Bird& b) { return b.poultryKind == kind; });
        if (tab.birds.empty())
            continue;
        sortForBreeding(tab.birds);
        tabs.push_back(std::move(tab));
    }
    for (const auto& [kind, label] : kLivestockTabs) {
        BreedingStockTab tab{BreedingStockTab::Kind::livestock, QString::fromLatin1(label), {}, {}};
        std::copy_if(stock.livestock.begin(), stock.livestock.end(), std::back_inserter(tab.livestock),
                     [kind = kind](const LivestockData& a) { return a.kind == kind; });
        if (tab.livestock.empty())
            continue;
        sortForBreeding(tab.livestock);
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

QString breedingRowTitle(const Bird& bird) {
    return titleOr(bird.name, bird.legBand);
}

QString breedingRowTitle(const LivestockData& animal) {
    return titleOr(animal.name, animal.earTag);
}

} // namespace vd
