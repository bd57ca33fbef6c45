/*
 * Opens a separate photo stream for each pair of type and id, taken from the photos façade that
 * the provider watches through `ref`.
 */
#include "shared/photos/photos_providers.h"

#include "data/services/photos/public/photos_api.h"
#include "shared/providers/face_provider.h"

namespace vd {

const Family<StreamProvider<std::vector<Photo>>, PhotoTarget> photosForTargetProvider(
    QStringLiteral("photosForTargetProvider"),
    [](Ref& ref, const PhotoTarget& target) {
        return ref.watch(faceProvider<PhotosApi>())->watchPhotos(target.id, target.type);
    },
    Lifetime::autoDispose);

} // namespace vd
