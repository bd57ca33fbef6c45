#pragma once

#include "data/api/result.h"
#include "data/services/catalogue/catalog_update_service.h"
#include "data/services/catalogue/crop_admin_service.h"

#include <QFuture>
#include <memory>
#include <vector>

namespace vd {

class GardenDatabase;

// A crop removal: done, or refused while the user's records use the crop.
struct CropRemoval {
    bool removed = false;
    int perennialPlans = 0;
    int seedPackets = 0;
};

// A change of the whole catalogue (an update or a merge): none is made unless a restore point
// was written first.
struct CatalogueChange {
    bool restorePointWritten = false;
    CatalogUpdateResult counts{};
    int cropsMerged = 0;
};

// The manage-crops screen's door to the catalogue.
class CropAdminApi {
public:
    explicit CropAdminApi(std::shared_ptr<GardenDatabase> db)
        : m_db(std::move(db)) {}

    QFuture<Result<std::vector<CropAdminRow>>> list() const;
    QFuture<Result<CropRemoval>> deleteCrop(QString cropId) const;
    QFuture<Result<CatalogueChange>> mergeDuplicates() const;
    QFuture<Result<CatalogUpdateResult>> previewUpdate() const;
    QFuture<Result<bool>> markCatalogueCurrent() const;
    // Every step in order; a step that fails is named in the counts' failedSteps and the
    // catalogue is then not recorded as current, so the next start runs it again.
    QFuture<Result<CatalogueChange>> applyUpdate() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
