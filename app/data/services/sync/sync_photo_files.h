#pragma once

#include "data/services/sync/public/sync_delta.h"

#include <QStringList>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace vd {

// The photo files a sync delta carries. Files are read only where the photo store's confinement
// allows (PhotoService::absolutePathFor) and written only as "photos/<id>.jpg" and
// "photos/<id>_thumb.jpg" of the row's own id, whatever paths the peer's row holds.
class SyncPhotoFiles {
public:
    static constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

    // The files of the photos the peer asked for (`wanted`), or, from a peer that does not ask,
    // of the first photos found; at most SyncDelta::kMaxPhotoBlobs.
    static std::map<QString, SyncPhotoBlob> read(const std::vector<nlohmann::ordered_json>& photoRows,
                                                 const std::optional<QStringList>& wanted);
    // The ids of photos whose image or thumbnail is missing or empty here, at most
    // SyncDelta::kMaxWantedPhotos.
    static QStringList missing(const std::vector<nlohmann::ordered_json>& photoRows);
    // Writes the delta's blobs of its own photo rows; files here with content are left alone. A
    // blob that is no JPEG or is larger than kMaxFileBytes is dropped.
    static void write(const SyncDelta& delta);
};

} // namespace vd
