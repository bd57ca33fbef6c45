#include "features/plants/catalogue/catalogue_providers.h"

#include "data/api/apis.h"
#include "data/services/advisories/advisories_api.h"
#include "data/services/catalogue/catalogue_api.h"
#include "data/services/natives/natives_api.h"
#include "data/services/planning/planning_api.h"
#include "shared/answered.h"
#include "shared/providers/app_providers.h"

namespace vd {

const StreamProvider<CatalogueSnapshot> catalogueSnapshotProvider(
    QStringLiteral("catalogueSnapshotProvider"),
    [](Ref& ref) { return ref.watch(apisProvider)->catalogue->watchSnapshot(); }, Lifetime::autoDispose);

const StreamProvider<std::vector<WishlistEntry>> catalogueWishlistProvider(
    QStringLiteral("catalogueWishlistProvider"),
    [](Ref& ref) { return ref.watch(apisProvider)->planning->watchWishlist(); }, Lifetime::autoDispose);

const StreamProvider<QSet<QString>> cropNameKeysProvider(
    QStringLiteral("cropNameKeysProvider"),
    [](Ref& ref) { return ref.watch(apisProvider)->natives->watchCropNameKeys(); }, Lifetime::autoDispose);

const StreamProvider<std::vector<SeedInventoryEntry>> seedInventoryProvider(
    QStringLiteral("seedInventoryProvider"),
    [](Ref& ref) { return ref.watch(apisProvider)->planning->watchSeedInventory(); }, Lifetime::autoDispose);

const FutureProvider<QMap<QString, CropNutrition>> catalogueNutritionProvider(
    QStringLiteral("catalogueNutritionProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(apisProvider)->advisories->nutrition()); },
    Lifetime::autoDispose);

} // namespace vd
