#include "data/services/photos/public/photos_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/photos/photo_service.h"

namespace vd {

PhotosApi::PhotosApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

std::shared_ptr<QueryStream<std::vector<Photo>>> PhotosApi::watchPhotos(QString targetId,
                                                                        EntityType targetType) const {
    return m_db->watch<std::vector<Photo>>({QStringLiteral("photos")}, [db = m_db, targetId, targetType] {
        return PhotoService(*db).listFor(targetId, targetType);
    });
}

QFuture<Result<std::optional<Photo>>> PhotosApi::addImageFile(QString path, QString targetId,
                                                              EntityType targetType) const {
    return onWorker([db = m_db, path, targetId, targetType] {
        return PhotoService(*db).saveImageFile(path, targetId, targetType);
    });
}

QFuture<Result<void>> PhotosApi::deletePhoto(Photo photo) const {
    return onData([db = m_db, photo = std::move(photo)] { PhotoService(*db).deletePhoto(photo); });
}

std::optional<QString> PhotosApi::absolutePathFor(const QString& relativePath) {
    return PhotoService::absolutePathFor(relativePath);
}

} // namespace vd
