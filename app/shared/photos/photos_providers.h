#pragma once

// The photos of one record, oldest first, following the photos table:
//   container.listen(photosForTargetProvider({EntityType::hive, hiveId}), ...)
// The provider of a record is disposed when nothing watches it any more.

#include "data/enums.h"
#include "data/services/photos/public/photos_api.h"
#include "shared/providers/providers.h"

#include <vector>

namespace vd {

struct PhotoTarget {
    EntityType type = EntityType::planting;
    QString id;
    bool operator<(const PhotoTarget& o) const { return type != o.type ? type < o.type : id < o.id; }
};

extern const Family<StreamProvider<std::vector<Photo>>, PhotoTarget> photosForTargetProvider;

} // namespace vd
