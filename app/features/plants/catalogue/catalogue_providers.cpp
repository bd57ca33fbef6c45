#include "features/plants/catalogue/catalogue_providers.h"

#include "data/services/advisories/public/advisories_api.h"
#include "data/services/catalogue/public/catalogue_api.h"
#include "data/services/natives/public/natives_api.h"
#include "data/services/planning/public/planning_api.h"
#include "shared/answered.h"
#include "shared/providers/face_provider.h"

namespace vd {

const StreamProvider<CatalogueSnapshot> catalogueSnapshotProvider(
    QStringLiteral("catalogueSnapshotProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<CatalogueApi>())->watchSnapshot(); }, Lifetime::autoDispose);

const StreamProvider<std::vector<WishlistEntry>> catalogueWishlistProvider(
    QStringLiteral("catalogueWishlistProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchWishlist(); }, Lifetime::autoDispose);

const StreamProvider<QSet<QString>> cropNameKeysProvider(
    QStringLiteral("cropNameKeysProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<NativesApi>())->watchCropNameKeys(); },
    Lifetime::autoDispose);

const StreamProvider<std::vector<SeedInventoryEntry>> seedInventoryProvider(
    QStringLiteral("seedInventoryProvider"),
    [](Ref& ref) { return ref.watch(faceProvider<PlanningApi>())->watchSeedInventory(); },
    Lifetime::autoDispose);

const FutureProvider<QMap<QString, CropNutrition>> catalogueNutritionProvider(
    QStringLiteral("catalogueNutritionProvider"),
    [](Ref& ref) { return valueOrError(ref.watch(faceProvider<AdvisoriesApi>())->nutrition()); },
    Lifetime::autoDispose);

} // namespace vd
