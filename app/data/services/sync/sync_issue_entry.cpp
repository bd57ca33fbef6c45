#include "data/services/sync/public/sync_issue_entry.h"

#include "data/services/sync/sync_time_text.h"

#include <stdexcept>

namespace vd {

nlohmann::ordered_json SyncIssueEntry::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["table"] = failure.table.toStdString();
    json["row_id"] = failure.rowId.toStdString();
    json["error"] = failure.error.toStdString();
    json["occurred_at"] = SyncTimeText::format(occurredAt).toStdString();
    return json;
}

SyncIssueEntry SyncIssueEntry::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        throw std::invalid_argument("an issue entry must be an object");
    return SyncIssueEntry{
        .failure = SyncRowFailure{SyncTimeText::requiredText(json, "table"),
                                  SyncTimeText::requiredText(json, "row_id"),
                                  SyncTimeText::requiredText(json, "error")},
        .occurredAt = SyncTimeText::requiredTime(json, "occurred_at"),
    };
}

} // namespace vd
