#include "features/plants/catalogue/catalogue_providers.h"

#include "data/db/garden_database.h"
#include "data/services/advisories/nutrition_service.h"
#include "data/services/catalogue/catalogue_browse_service.h"
#include "data/services/natives/native_catalogue_service.h"
#include "data/services/planning/seed_inventory_service.h"
#include "shared/providers/app_providers.h"

#include <QtConcurrent/QtConcurrent>

namespace vd {

const StreamProvider<CatalogueSnapshot> catalogueSnapshotProvider(
    QStringLiteral("catalogueSnapshotProvider"),
    [](Ref& ref) { return CatalogueBrowseService(*ref.watch(databaseProvider)).watch(); },
    Lifetime::autoDispose);

const StreamProvider<std::vector<WishlistEntry>> catalogueWishlistProvider(
    QStringLiteral("catalogueWishlistProvider"),
    [](Ref& ref) { return WishlistService(*ref.watch(databaseProvider)).watch(); }, Lifetime::autoDispose);

const StreamProvider<QSet<QString>> cropNameKeysProvider(
    QStringLiteral("cropNameKeysProvider"),
    [](Ref& ref) { return NativeCatalogueService(*ref.watch(databaseProvider)).watchCropKeys(); },
    Lifetime::autoDispose);

const StreamProvider<std::vector<SeedInventoryEntry>> seedInventoryProvider(
    QStringLiteral("seedInventoryProvider"),
    [](Ref& ref) { return SeedInventoryService(*ref.watch(databaseProvider)).watch(); },
    Lifetime::autoDispose);

const FutureProvider<QMap<QString, CropNutrition>> catalogueNutritionProvider(
    QStringLiteral("catalogueNutritionProvider"),
    [](Ref&) { return QtConcurrent::run([] { return NutritionService::all(); }); }, Lifetime::autoDispose);

} // namespace vd
