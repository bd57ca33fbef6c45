/*
 * Turns the plant name calls into futures: each method packs its arguments into a closure and
 * hands it to onWorker or onData. The two photo calls share one path, in which the picked photo is
 * decoded, rewritten as a JPEG in a temporary folder, posted, and the folder removed. The crop
 * name calls pass suggestion rows along: scan produces them from the database, lookUp completes
 * one over HTTP, and apply takes a list back with the database.
 */
#include "data/services/plant_names/public/plant_names_api.h"

#include "data/api/on_data.h"
#include "data/api/on_worker.h"
#include "data/db/garden_database.h"
#include "data/services/photos/photo_service.h"
#include "data/services/plant_names/crop_name_suggestions.h"
#include "data/services/plant_names/identification_photo.h"
#include "data/services/plant_names/plantnet_disease_service.h"
#include "data/services/plant_names/plantnet_service.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>

namespace vd {

namespace {
// What the picker hands over: at most 1600 px on each side (PhotoService::decodePicked), JPEG
// quality 85.
constexpr int kIdentifyPhotoQuality = 85;
} // namespace

std::optional<QString> preparedPhoto(const QString& source, const QString& folder) {
    const QImage image = PhotoService::decodePicked(source);
    if (image.isNull())
        return std::nullopt;
    // Only the last suffix is dropped: "rose.bed.png" is written as "rose.bed.jpg", and ".png",
    // which has no base name, as "photo.jpg".
    const QString base = QFileInfo(source).completeBaseName();
    const QString path =
        folder + QLatin1Char('/') + (base.isEmpty() ? QStringLiteral("photo") : base) + ".jpg";
    QImageWriter writer(path, "jpeg");
    writer.setQuality(kIdentifyPhotoQuality);
    if (!writer.write(image))
        return std::nullopt;
    return path;
}

namespace {
// Hands `identify` the photo as an identification service takes it, written into a folder of its
// own that lasts until `identify` returns.
template <class Identify> auto withPreparedPhoto(const QString& imagePath, Identify identify) {
    QTemporaryDir folder;
    // A folder that could not be created ends in the same PhotoUnreadableError as a photo that
    // does not decode.
    const auto photo = folder.isValid() ? preparedPhoto(imagePath, folder.path()) : std::nullopt;
    if (!photo)
        throw PhotoUnreadableError();
    // `identify` has to finish its work before it returns, because the folder and the photo in it
    // are deleted on the way out.
    return identify(*photo);
}
} // namespace

QFuture<Result<PlantNetResult>> PlantNamesApi::identifyPlant(QString imagePath, QString key,
                                                             std::shared_ptr<HttpCancelToken> cancel) const {
    // The outer closure holds copies because it can outlive this call; the inner one may use
    // references, since withPreparedPhoto calls it before returning. `cancel` goes to the request
    // only, so decoding and writing the photo are not interrupted by it.
    return onWorker([imagePath, key, cancel] {
        return withPreparedPhoto(imagePath, [&](const QString& photo) {
            return PlantNetService().identify(key, {photo}, cancel);
        });
    });
}

QFuture<Result<DiseaseIdResult>>
PlantNamesApi::identifyDisease(QString imagePath, QString key,
                               std::shared_ptr<HttpCancelToken> cancel) const {
    return onWorker([imagePath, key, cancel] {
        return withPreparedPhoto(imagePath, [&](const QString& photo) {
            return PlantNetDiseaseService().identify(key, {photo}, cancel);
        });
    });
}

PlantNamesApi::PlantNamesApi(std::shared_ptr<GardenDatabase> db)
    : m_db(std::move(db)) {}

QFuture<Result<std::vector<CropNameSuggestion>>> PlantNamesApi::scanCropNames() const {
    // Capturing the shared pointer instead of `this` keeps the database alive until the closure is
    // gone, even if this object is destroyed first.
    return onData([db = m_db] { return CropNameSuggestions::scan(*db); });
}

QFuture<Result<CropNameSuggestion>> PlantNamesApi::lookUpCropName(CropNameSuggestion row) const {
    // `mutable` lets the captured row be moved on into lookUp; in a const closure that move would
    // not be possible.
    return onWorker([row = std::move(row)]() mutable {
        HttpClient client(NameResolutionService::defaultOptions());
        return CropNameSuggestions::lookUp(client, std::move(row));
    });
}

QFuture<Result<int>> PlantNamesApi::applyCropNames(std::vector<CropNameSuggestion> rows) const {
    return onData([db = m_db, rows = std::move(rows)] { return CropNameSuggestions::apply(*db, rows); });
}

} // namespace vd
