#pragma once

#include "data/api/result.h"
#include "data/services/sync/sync_apply_report.h"
#include "data/services/sync/sync_delta.h"
#include "data/services/sync/sync_issue_entry.h"
#include "data/services/sync/sync_service.h"

#include <QDateTime>
#include <QFuture>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Device sync: the deltas traded with a paired installation, and the log of rows that did not
// apply. A delta of another schema version is refused with the message to show.
class SyncApi {
public:
    explicit SyncApi(std::shared_ptr<GardenDatabase> db);

    QFuture<Result<SyncCollection>>
    collectSince(QDateTime since, std::optional<QStringList> wantPhotoIds = std::nullopt) const;
    QFuture<Result<SyncApplyReport>> applyDelta(SyncDelta delta) const;
    QFuture<Result<std::vector<SyncIssueEntry>>> recentIssues() const;
    QFuture<Result<void>> clearIssues() const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
