#include "data/services/catalogue/public/seed_entry_list.h"

#include <QStringList>
#include <algorithm>

namespace vd {

std::vector<const SeedInventoryEntry*> visibleSeedEntries(const std::vector<SeedInventoryEntry>& entries,
                                                          const QString& query, SeedSort sort,
                                                          std::optional<PlantUse> use) {
    const QString term = query.trimmed().toLower();
    std::vector<const SeedInventoryEntry*> shown;
    for (const SeedInventoryEntry& e : entries) {
        if (use && e.crop.plantUse != *use)
            continue;
        if (!term.isEmpty() && !e.crop.name.toLower().contains(term) &&
            !e.variety.name.toLower().contains(term))
            continue;
        shown.push_back(&e);
    }
    if (sort == SeedSort::alphabetical)
        std::stable_sort(shown.begin(), shown.end(),
                         [](const SeedInventoryEntry* a, const SeedInventoryEntry* b) {
                             const QString ca = a->crop.name.toLower(), cb = b->crop.name.toLower();
                             if (ca != cb)
                                 return ca < cb;
                             return a->variety.name.toLower() < b->variety.name.toLower();
                         });
    else if (sort == SeedSort::recentlyAdded)
        std::stable_sort(shown.begin(), shown.end(),
                         [](const SeedInventoryEntry* a, const SeedInventoryEntry* b) {
                             return a->seed.createdAt > b->seed.createdAt;
                         });
    return shown;
}

QString seedEntryTitle(const SeedInventoryEntry& entry) {
    if (entry.variety.isDefault)
        return entry.crop.name;
    return entry.crop.name + QStringLiteral(" ‘") + entry.variety.name + QStringLiteral("’");
}

QString seedEntrySubtitle(const SeedInventoryEntry& entry) {
    QStringList parts;
    if (entry.seed.acquiredDate)
        parts << QStringLiteral("Bought %1").arg(entry.seed.acquiredDate->date().year());
    parts << (entry.lastPlantedYear ? QStringLiteral("Last planted %1").arg(*entry.lastPlantedYear)
                                    : QStringLiteral("Never planted"));
    return parts.join(QStringLiteral(" · "));
}

QString seedUseLabel(PlantUse use) {
    switch (use) {
    case PlantUse::vegetable:
        return QStringLiteral("Vegetables");
    case PlantUse::fruit:
        return QStringLiteral("Fruits");
    case PlantUse::nut:
        return QStringLiteral("Nuts");
    case PlantUse::herb:
        return QStringLiteral("Herbs & tea");
    case PlantUse::ornamental:
        return QStringLiteral("Ornamentals");
    case PlantUse::grain:
        return QStringLiteral("Grains");
    case PlantUse::fiber:
        return QStringLiteral("Fiber crops");
    case PlantUse::cover:
        return QStringLiteral("Cover crops");
    case PlantUse::grass:
        return QStringLiteral("Grasses");
    case PlantUse::mushroom:
        return QStringLiteral("Mushrooms");
    case PlantUse::other:
        return QStringLiteral("Other");
    }
    return {};
}

} // namespace vd
