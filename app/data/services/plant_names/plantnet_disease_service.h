#pragma once

#include "data/services/plant_names/plantnet_service.h"
#include "data/services/plant_names/public/disease_id_result.h"

#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// Names the disease in one to five photos through the Pl@ntNet disease identification, with the
// user's own key, over the same form and post as the species identification. Blocking: run it
// off the UI thread. Errors as PlantNetService raises them.
class PlantNetDiseaseService {
public:
    PlantNetDiseaseService();
    explicit PlantNetDiseaseService(HttpClient client);

    DiseaseIdResult identify(const QString& key, const QStringList& imageFiles,
                             std::shared_ptr<HttpCancelToken> cancel = {}) const;

    static DiseaseIdResult parse(const QJsonDocument& body);

private:
    HttpClient m_client;
};

} // namespace vd
