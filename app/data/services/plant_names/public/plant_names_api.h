#pragma once

#include "data/api/result.h"
#include "data/services/plant_names/public/crop_name_suggestion.h"
#include "data/services/plant_names/public/disease_id_result.h"
#include "data/services/plant_names/public/plantnet_result.h"
#include "platform/http_client.h"

#include <QFuture>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vd {

class GardenDatabase;

// Naming what a photo shows with the user's Pl@ntNet key. Each call prepares the photo and asks
// the service on a worker of its own; a photo that cannot be read fails with
// FailureDetail::photoUnreadable, `cancel` ends the request early.
class PlantNamesApi {
public:
    explicit PlantNamesApi(std::shared_ptr<GardenDatabase> db = nullptr);

    QFuture<Result<PlantNetResult>> identifyPlant(QString imagePath, QString key,
                                                  std::shared_ptr<HttpCancelToken> cancel) const;
    QFuture<Result<DiseaseIdResult>> identifyDisease(QString imagePath, QString key,
                                                     std::shared_ptr<HttpCancelToken> cancel) const;

    // The crops with a common or Latin name to find.
    QFuture<Result<std::vector<CropNameSuggestion>>> scanCropNames() const;
    // The top iNaturalist hit for one of them, on a worker of its own; a failed look-up is the
    // row's note, never a failure.
    QFuture<Result<CropNameSuggestion>> lookUpCropName(CropNameSuggestion row) const;
    // Writes the selected suggestions; the number written.
    QFuture<Result<int>> applyCropNames(std::vector<CropNameSuggestion> rows) const;

private:
    std::shared_ptr<GardenDatabase> m_db;
};

} // namespace vd
