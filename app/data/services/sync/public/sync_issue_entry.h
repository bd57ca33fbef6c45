#pragma once

#include "data/services/sync/public/sync_row_failure.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace vd {

// One entry of the sync issue log: a row that failed to apply, and when.
struct SyncIssueEntry {
    SyncRowFailure failure;
    QDateTime occurredAt; // local time of the apply

    // {"table", "row_id", "error", "occurred_at"}.
    nlohmann::ordered_json toJson() const;
    // std::invalid_argument unless all four members are texts and "occurred_at" is a date-time.
    static SyncIssueEntry fromJson(const nlohmann::ordered_json& json);
};

} // namespace vd
