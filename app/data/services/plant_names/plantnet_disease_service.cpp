/*
 * Posts photos to the disease endpoint and reads the answer into matches. The request, its checks
 * and its errors come from postPlantNetForm, and the field readers from PlantNetService, so both
 * identifications treat absent and mistyped values alike. An answer of an unexpected overall shape
 * gives an empty result, while a mistyped score or name throws.
 */
#include "data/services/plant_names/plantnet_disease_service.h"

#include "data/services/plant_names/plantnet_service.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

// The name of the disease (else species) object when the result has no description.
QString fallbackDescription(const QJsonObject& result) {
    QJsonValue holder = result.value(QLatin1String("disease"));
    // Only an absent or null disease falls back to the species; a disease of another type, such as
    // a plain text, gives an empty description.
    if (holder.isUndefined() || holder.isNull())
        holder = result.value(QLatin1String("species"));
    if (!holder.isObject())
        return {};
    const QJsonObject object = holder.toObject();
    QString name = PlantNetService::answerText(object.value(QLatin1String("scientificNameWithoutAuthor")));
    if (name.isEmpty())
        name = PlantNetService::answerText(object.value(QLatin1String("name")));
    return name;
}

} // namespace

PlantNetDiseaseService::PlantNetDiseaseService()
    : PlantNetDiseaseService(PlantNetService::defaultClient()) {}
PlantNetDiseaseService::PlantNetDiseaseService(HttpClient client)
    : m_client(std::move(client)) {}

DiseaseIdResult PlantNetDiseaseService::identify(const QString& key, const QStringList& imageFiles,
                                                 std::shared_ptr<HttpCancelToken> cancel) const {
    return parse(
        postPlantNetForm(m_client, QStringLiteral("/diseases/identify"), key, imageFiles, std::move(cancel)));
}

DiseaseIdResult PlantNetDiseaseService::parse(const QJsonDocument& body) {
    DiseaseIdResult result;
    if (!body.isObject())
        return result;
    const QJsonValue results = body.object().value(QLatin1String("results"));
    if (!results.isArray())
        return result;
    for (const QJsonValue& entry : results.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject object = entry.toObject();
        DiseaseMatch match;
        // Read before the entry is known to be kept, so a score that is not a number fails the
        // whole answer.
        match.score = PlantNetService::answerScore(object);
        const QString code = PlantNetService::answerText(object.value(QLatin1String("name")));
        // The code stays unset when blank, because the test below goes by its presence.
        if (!code.isEmpty())
            match.eppoCode = code;
        match.description = PlantNetService::answerText(object.value(QLatin1String("description")));
        if (match.description.isEmpty())
            match.description = fallbackDescription(object);
        // An entry needs a description or a code: {"score": 0.4, "name": "X"} is kept with an
        // empty description, {"score": 0.4} alone is dropped.
        if (!match.description.isEmpty() || match.eppoCode)
            result.matches.push_back(std::move(match));
    }
    return result;
}

} // namespace vd
