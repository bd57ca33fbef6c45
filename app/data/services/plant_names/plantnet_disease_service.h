#pragma once

#include "data/services/plant_names/plantnet_service.h"

#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vd {

// One candidate disease of an identification.
struct DiseaseMatch {
    double score = 0;                  // 0 to 1
    QString description{};             // the disease in words; empty only when there is a code
    std::optional<QString> eppoCode{}; // the answer's "name"
};

struct DiseaseIdResult {
    std::vector<DiseaseMatch> matches{}; // in the service's order
};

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
