#include "data/services/sync/public/sync_tombstone.h"

#include "data/services/sync/sync_time_text.h"

#include <stdexcept>

namespace vd {

nlohmann::ordered_json SyncTombstone::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["entity_table"] = entityTable.toStdString();
    json["row_id"] = rowId.toStdString();
    json["deleted_at"] = SyncTimeText::format(deletedAt).toStdString();
    json["from_device_id"] = fromDeviceId.toStdString();
    if (payloadJson)
        json["payload_json"] = payloadJson->toStdString();
    return json;
}

SyncTombstone SyncTombstone::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        throw std::invalid_argument("a tombstone must be an object");
    SyncTombstone tombstone{
        .entityTable = SyncTimeText::requiredText(json, "entity_table"),
        .rowId = SyncTimeText::requiredText(json, "row_id"),
        .deletedAt = SyncTimeText::requiredTime(json, "deleted_at"),
        .fromDeviceId = SyncTimeText::requiredText(json, "from_device_id"),
        .payloadJson = std::nullopt,
    };
    const auto payload = json.find("payload_json");
    if (payload != json.end() && !payload->is_null()) {
        if (!payload->is_string())
            throw std::invalid_argument("\"payload_json\" must be a text");
        tombstone.payloadJson = QString::fromStdString(payload->get<std::string>());
    }
    return tombstone;
}

} // namespace vd
