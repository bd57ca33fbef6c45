#pragma once

#include "data/enums.h"
#include "data/services/planning/public/seed_inventory_entry.h"

#include <QString>
#include <optional>
#include <vector>

namespace vd {

enum class SeedSort { needsAttention, alphabetical, recentlyAdded };

// The entries to show: those of the use, then those whose crop or variety name contains the
// (trimmed, lower-cased) query, in the sort's order ("needs attention" keeps the list's own).
std::vector<const SeedInventoryEntry*> visibleSeedEntries(const std::vector<SeedInventoryEntry>& entries,
                                                          const QString& query, SeedSort sort,
                                                          std::optional<PlantUse> use);
// "Tomato ‘Roma’", or the crop alone for its default variety.
QString seedEntryTitle(const SeedInventoryEntry& entry);
// "Bought 2024 · Last planted 2023", "Never planted".
QString seedEntrySubtitle(const SeedInventoryEntry& entry);
QString seedUseLabel(PlantUse use);

} // namespace vd
