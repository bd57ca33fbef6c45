#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace vd {

// The files of one photo in a sync delta, each as standard Base64 text with padding.
struct SyncPhotoBlob {
    QString main;
    QString thumb;

    nlohmann::ordered_json toJson() const;
    // std::invalid_argument unless both members are texts.
    static SyncPhotoBlob fromJson(const nlohmann::ordered_json& json);
};

} // namespace vd
