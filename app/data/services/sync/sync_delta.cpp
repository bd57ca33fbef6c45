#include "data/services/sync/public/sync_delta.h"

#include "data/services/sync/sync_time_text.h"

#include <QUuid>
#include <stdexcept>

namespace vd {

namespace {

// A member that may be absent or null; otherwise of the kind `isKind` checks.
const nlohmann::ordered_json* optionalMember(const nlohmann::ordered_json& json, const char* key,
                                             bool (nlohmann::ordered_json::*isKind)() const noexcept,
                                             const char* kindName) {
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return nullptr;
    if (!((*it).*isKind)())
        throw std::invalid_argument(std::string("\"") + key + "\" must be " + kindName);
    return &*it;
}

bool isPhotoId(const QString& text) {
    return !QUuid::fromString(text).isNull() && text.size() == 36;
}

} // namespace

nlohmann::ordered_json SyncDelta::toJson() const& {
    SyncDelta copy = *this;
    return std::move(copy).toJson();
}

nlohmann::ordered_json SyncDelta::toJson() && {
    // Room for every member first: an object that grows copies the members already in it.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json.get_ref<nlohmann::ordered_json::object_t&>().reserve(8);
    json["schema_version"] = schemaVersion;
    json["from_device_id"] = fromDeviceId.toStdString();
    json["collected_at"] = SyncTimeText::format(collectedAt).toStdString();
    auto& tablesJson = json["tables"] = nlohmann::ordered_json::object();
    tablesJson.get_ref<nlohmann::ordered_json::object_t&>().reserve(tables.size());
    for (auto& [table, rows] : tables) {
        if (rows.empty())
            continue;
        auto& list = tablesJson[table.toStdString()] = nlohmann::ordered_json::array();
        list.get_ref<nlohmann::ordered_json::array_t&>().reserve(rows.size());
        for (auto& row : rows)
            list.push_back(std::move(row));
        // Each table's rows are let go once they are in the JSON.
        std::vector<nlohmann::ordered_json>().swap(rows);
    }
    auto& tombstonesJson = json["tombstones"] = nlohmann::ordered_json::array();
    for (const auto& tombstone : tombstones)
        tombstonesJson.push_back(tombstone.toJson());
    auto& blobsJson = json["photo_blobs"] = nlohmann::ordered_json::object();
    for (const auto& [id, blob] : photoBlobs)
        blobsJson[id.toStdString()] = blob.toJson();
    if (wantPhotoIds) {
        auto& want = json["want_photo_ids"] = nlohmann::ordered_json::array();
        for (const QString& id : *wantPhotoIds)
            want.push_back(id.toStdString());
    }
    return json;
}

SyncDelta SyncDelta::fromJson(const nlohmann::ordered_json& json) {
    return fromJson(nlohmann::ordered_json(json));
}

SyncDelta SyncDelta::fromJson(nlohmann::ordered_json&& json) {
    if (!json.is_object())
        throw std::invalid_argument("a sync delta must be an object");
    SyncDelta delta;
    const auto version = json.find("schema_version");
    if (version == json.end() || !version->is_number())
        throw std::invalid_argument("\"schema_version\" must be a number");
    const double number = version->get<double>();
    // A version far out of range is simply another version: it is refused on apply.
    delta.schemaVersion = number > 1e9    ? 1'000'000'000
                          : number < -1e9 ? -1'000'000'000
                                          : static_cast<int>(number);
    delta.fromDeviceId = SyncTimeText::requiredText(json, "from_device_id");
    delta.collectedAt = SyncTimeText::requiredTime(json, "collected_at");

    if (optionalMember(json, "tables", &nlohmann::ordered_json::is_object, "an object")) {
        for (auto& [name, rows] : json["tables"].items()) {
            if (!rows.is_array())
                throw std::invalid_argument("the rows of \"" + name + "\" must be an array");
            std::vector<nlohmann::ordered_json> list;
            list.reserve(rows.size());
            for (auto& row : rows) {
                if (!row.is_object())
                    throw std::invalid_argument("a row of \"" + name + "\" must be an object");
                list.push_back(std::move(row));
            }
            if (!list.empty())
                delta.tables[QString::fromStdString(name)] = std::move(list);
        }
    }
    if (const auto* tombstones =
            optionalMember(json, "tombstones", &nlohmann::ordered_json::is_array, "an array")) {
        for (const auto& tombstone : *tombstones)
            delta.tombstones.push_back(SyncTombstone::fromJson(tombstone));
    }
    if (const auto* blobs =
            optionalMember(json, "photo_blobs", &nlohmann::ordered_json::is_object, "an object")) {
        for (const auto& [id, blob] : blobs->items())
            delta.photoBlobs[QString::fromStdString(id)] = SyncPhotoBlob::fromJson(blob);
    }
    if (const auto* want =
            optionalMember(json, "want_photo_ids", &nlohmann::ordered_json::is_array, "an array")) {
        QStringList ids;
        for (const auto& id : *want) {
            if (!id.is_string())
                throw std::invalid_argument("\"want_photo_ids\" must hold texts");
            const QString text = QString::fromStdString(id.get<std::string>());
            // Only photo ids, and no more than one answer can be asked to look at.
            if (isPhotoId(text) && ids.size() < kMaxWantedPhotos)
                ids << text;
        }
        delta.wantPhotoIds = ids;
    }
    return delta;
}

} // namespace vd
