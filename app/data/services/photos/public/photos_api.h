#pragma once

#include "data/api/result.h"
#include "data/enums.h"
#include "data/services/photos/public/photos_row.h"
#include "data/stream/query_stream.h"

#include <QFuture>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// The photos of any record: listing, adding a picked image and removing one.
class PhotosApi {
public:
    explicit PhotosApi(std::shared_ptr<GardenDatabase> db);

    // One record's photos, oldest first; follows the photos table.
    std::shared_ptr<QueryStream<std::vector<Photo>>> watchPhotos(QString targetId,
                                                                 EntityType targetType) const;
    // Stores a picked image for the record; none when it could not be decoded or saved. Decoding,
    // turning and two encodes take a while for a camera's picture: on a worker, not the data
    // thread, which would hold every read behind it.
    QFuture<Result<std::optional<Photo>>> addImageFile(QString path, QString targetId,
                                                       EntityType targetType) const;
    QFuture<Result<void>> deletePhoto(Photo photo) const;

    // The absolute path of a row's `file_path` or `thumbnail_path` when it names an existing photo
    // file directly inside the photos folder; nothing otherwise (paths come from peers and restores).
    static std::optional<QString> absolutePathFor(const QString& relativePath);

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
