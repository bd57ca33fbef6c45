/*
 * Offers the crop administration and catalogue update services as futures. Each call hands onData
 * a lambda with its own copy of the database handle and builds the service inside it. The two
 * calls that change the catalogue in bulk write a restore point first and change nothing without
 * one.
 */
#include "data/services/catalogue/crop_admin_api.h"

#include "data/api/on_data.h"

namespace vd {

QFuture<Result<std::vector<CropAdminRow>>> CropAdminApi::list() const {
    return onData([db = m_db] { return CropAdminService(*db).list(); });
}

QFuture<Result<CropRemoval>> CropAdminApi::deleteCrop(QString cropId) const {
    return onData([db = m_db, cropId] {
        try {
            CropAdminService(*db).deleteCrop(cropId);
            return CropRemoval{true, 0, 0};
        } catch (const CropInUseException& inUse) {
            // A crop still in use is an ordinary answer, not an error: the refusal carries the
            // counts of what refers to it. Other exceptions pass on to onData.
            return CropRemoval{false, inUse.perennialPlanCount(), inUse.seedInventoryCount()};
        }
    });
}

QFuture<Result<CatalogueChange>> CropAdminApi::mergeDuplicates() const {
    return onData([db = m_db] {
        CatalogueChange change;
        change.restorePointWritten = CatalogUpdateService::writeRestorePoint(*db).has_value();
        // Without a restore point the merge is skipped, and the caller can tell from
        // restorePointWritten.
        if (change.restorePointWritten)
            change.cropsMerged = CropAdminService(*db).mergeDuplicatesByName();
        return change;
    });
}

QFuture<Result<CatalogUpdateResult>> CropAdminApi::previewUpdate() const {
    return onData([db = m_db] { return CatalogUpdateService(*db).previewAll(); });
}

QFuture<Result<bool>> CropAdminApi::markCatalogueCurrent() const {
    return onData([db = m_db] { return CatalogUpdateService(*db).markCurrent(); });
}

QFuture<Result<CatalogueChange>> CropAdminApi::applyUpdate() const {
    return onData([db = m_db] {
        CatalogueChange change;
        change.restorePointWritten = CatalogUpdateService::writeRestorePoint(*db).has_value();
        if (!change.restorePointWritten)
            return change;
        CatalogUpdateService service(*db);
        change.counts = service.applyAll();
        // If even one step failed, the catalogue is not marked current; the counts still go back
        // with the failed steps in them.
        if (change.counts.failedSteps.isEmpty())
            service.markCurrent();
        return change;
    });
}

} // namespace vd
