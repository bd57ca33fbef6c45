#pragma once

#include "data/services/advisories/public/crop_nutrition.h"
#include "data/services/catalogue/public/catalogue_browse.h"
#include "data/services/planning/public/seed_inventory_entry.h"
#include "data/services/planning/public/wishlist_entry.h"
#include "shared/providers/providers.h"

#include <QMap>
#include <QSet>
#include <vector>

namespace vd {

// Crops, varieties, growing ids and native keys, again on every change of the tables they read.
extern const StreamProvider<CatalogueSnapshot> catalogueSnapshotProvider;
// The wishlist entries, newest first.
extern const StreamProvider<std::vector<WishlistEntry>> catalogueWishlistProvider;
// Every crop's trimmed, lower-cased name and latin name (which native plants the user has).
extern const StreamProvider<QSet<QString>> cropNameKeysProvider;
// The seed the user owns, the longest unplanted first.
extern const StreamProvider<std::vector<SeedInventoryEntry>> seedInventoryProvider;
// The shipped nutrition facts by crop name, read once per run.
extern const FutureProvider<QMap<QString, CropNutrition>> catalogueNutritionProvider;

} // namespace vd
