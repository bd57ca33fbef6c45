#include "shared/photos/photos_providers.h"

#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<Photo>>, PhotoTarget> photosForTargetProvider(
    QStringLiteral("photosForTargetProvider"),
    [](Ref& ref, const PhotoTarget& target) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<Photo>>({QStringLiteral("photos")}, [db, target] {
            return PhotoService(*db).listFor(target.id, target.type);
        });
    },
    Lifetime::autoDispose);

} // namespace vd
