#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace vd {

// A deletion carried by a sync delta.
struct SyncTombstone {
    QString entityTable;
    QString rowId;
    QDateTime deletedAt;
    QString fromDeviceId;               // the device the row was deleted on, which need not be the sender
    std::optional<QString> payloadJson; // the deleted row, for the trash

    nlohmann::ordered_json toJson() const;
    // std::invalid_argument for a missing member or one of the wrong kind.
    static SyncTombstone fromJson(const nlohmann::ordered_json& json);
};

} // namespace vd
