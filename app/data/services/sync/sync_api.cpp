#include "data/services/sync/sync_api.h"

#include "data/api/on_data.h"
#include "data/db/garden_database.h"
#include "data/services/sync/sync_exception.h"
#include "data/services/sync/sync_issue_log.h"

namespace vd {

SyncApi::SyncApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<SyncCollection>> SyncApi::collectSince(QDateTime since,
                                                      std::optional<QStringList> wantPhotoIds) const {
    return onData([db = m_db, since, wantPhotoIds = std::move(wantPhotoIds)] {
        return SyncService(*db).collectSince(since, wantPhotoIds);
    });
}

QFuture<Result<SyncApplyReport>> SyncApi::applyDelta(SyncDelta delta) const {
    return onData([db = m_db, delta = std::move(delta)]() -> Result<SyncApplyReport> {
        try {
            return SyncService(*db).applyDelta(delta);
        } catch (const SyncException& error) {
            return Failure::refused(error.message());
        }
    });
}

QFuture<Result<std::vector<SyncIssueEntry>>> SyncApi::recentIssues() const {
    return onData([] { return SyncIssueLog::recent(); });
}

QFuture<Result<void>> SyncApi::clearIssues() const {
    return onData([] { SyncIssueLog::clear(); });
}

} // namespace vd
