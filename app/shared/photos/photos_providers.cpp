#include "shared/photos/photos_providers.h"

#include "data/db/garden_database.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<Photo>>, PhotoTarget> photosForTargetProvider(
    QStringLiteral("photosForTargetProvider"),
    [](Ref& ref, const PhotoTarget& target) {
        auto db = ref.watch(databaseProvider);
        return db->watch<std::vector<Photo>>({QStringLiteral("photos")}, [db, target] {
            // Photos saved within one second keep their insertion order.
            return db->photos().select(QStringLiteral("\"target_type\" = ? AND \"target_id\" = ?"),
                                       {enumName(target.type), target.id},
                                       QStringLiteral("\"created_at\" ASC, rowid ASC"));
        });
    },
    Lifetime::autoDispose);

} // namespace vd
