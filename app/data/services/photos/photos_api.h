#pragma once

#include "data/api/result.h"
#include "data/db/query_stream.h"
#include "data/enums.h"
#include "data/services/photos/photo_service.h"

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

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
