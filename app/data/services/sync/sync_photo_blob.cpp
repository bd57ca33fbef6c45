#include "data/services/sync/public/sync_photo_blob.h"

#include "data/services/sync/sync_time_text.h"

#include <stdexcept>

namespace vd {

nlohmann::ordered_json SyncPhotoBlob::toJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["main"] = main.toStdString();
    json["thumb"] = thumb.toStdString();
    return json;
}

SyncPhotoBlob SyncPhotoBlob::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object())
        throw std::invalid_argument("a photo blob must be an object");
    return SyncPhotoBlob{SyncTimeText::requiredText(json, "main"), SyncTimeText::requiredText(json, "thumb")};
}

} // namespace vd
