#include "shared/photos/photos_providers.h"

#include "data/api/apis.h"
#include "data/services/photos/public/photos_api.h"
#include "shared/providers/app_providers.h"

namespace vd {

const Family<StreamProvider<std::vector<Photo>>, PhotoTarget> photosForTargetProvider(
    QStringLiteral("photosForTargetProvider"),
    [](Ref& ref, const PhotoTarget& target) {
        const Apis& apis = *ref.watch(apisProvider);
        return apis.photos->watchPhotos(target.id, target.type);
    },
    Lifetime::autoDispose);

} // namespace vd
