#include "data/services/plant_names/plantnet_disease_service.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

namespace {

QString trimmedText(const QJsonValue& value) {
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        throw std::runtime_error("Pl@ntNet answered a name that is not text");
    return value.toString().trimmed();
}

double scoreOf(const QJsonObject& object) {
    const QJsonValue score = object.value(QLatin1String("score"));
    if (score.isUndefined() || score.isNull())
        return 0.0;
    if (!score.isDouble())
        throw std::runtime_error("Pl@ntNet answered a score that is not a number");
    return score.toDouble();
}

// The name of the disease (else species) object when the result has no description.
QString fallbackDescription(const QJsonObject& result) {
    QJsonValue holder = result.value(QLatin1String("disease"));
    if (holder.isUndefined() || holder.isNull())
        holder = result.value(QLatin1String("species"));
    if (!holder.isObject())
        return {};
    const QJsonObject object = holder.toObject();
    QString name = trimmedText(object.value(QLatin1String("scientificNameWithoutAuthor")));
    if (name.isEmpty())
        name = trimmedText(object.value(QLatin1String("name")));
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
        match.score = scoreOf(object);
        const QString code = trimmedText(object.value(QLatin1String("name")));
        if (!code.isEmpty())
            match.eppoCode = code;
        match.description = trimmedText(object.value(QLatin1String("description")));
        if (match.description.isEmpty())
            match.description = fallbackDescription(object);
        if (!match.description.isEmpty() || match.eppoCode)
            result.matches.push_back(std::move(match));
    }
    return result;
}

} // namespace vd
