#pragma once

#include "data/api/result.h"
#include "data/services/plant_names/plantnet_disease_service.h"
#include "data/services/plant_names/plantnet_service.h"
#include "platform/http_client.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vd {

// The picked photo could not be decoded or written for the identification services.
class PhotoUnreadableError : public std::runtime_error {
public:
    PhotoUnreadableError()
        : std::runtime_error("photo unreadable") {}
};

// The picked photo as the identification services get it (at most 1600 px on each side, JPEG
// quality 85), written into `folder`; nothing when it cannot be decoded. Blocking.
std::optional<QString> preparedPhoto(const QString& source, const QString& folder);

// Naming what a photo shows with the user's Pl@ntNet key. Each call prepares the photo and asks
// the service on a worker of its own; a photo that cannot be read fails with
// PhotoUnreadableError as its cause, `cancel` ends the request early.
class PlantNamesApi {
public:
    QFuture<Result<PlantNetResult>> identifyPlant(QString imagePath, QString key,
                                                  std::shared_ptr<HttpCancelToken> cancel) const;
    QFuture<Result<DiseaseIdResult>> identifyDisease(QString imagePath, QString key,
                                                     std::shared_ptr<HttpCancelToken> cancel) const;
};

} // namespace vd
