#include "data/services/care/perenual_client.h"

#include "data/helpers/cache_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace vd {

namespace {

QJsonDocument parsed(const HttpResponse& response) {
    if (response.body.trimmed().isEmpty())
        throw std::runtime_error("Perenual sent an empty answer");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("Perenual sent an answer that is not JSON");
    return doc;
}

} // namespace

PerenualClient::PerenualClient()
    : PerenualClient(defaultClient()) {}
PerenualClient::PerenualClient(HttpClient client)
    : m_client(std::move(client)) {}

HttpClient PerenualClient::defaultClient() {
    return HttpClient({.service = QString::fromLatin1(kService),
                       .defaultBaseUrl = QStringLiteral("https://perenual.com"),
                       .connectTimeoutMs = 10000,
                       .receiveTimeoutMs = 15000,
                       .deadlineMs = 30000,
                       .statuses = StatusPolicy::successOnly()});
}

QString PerenualClient::cacheKey(const QString& name) {
    return QStringLiteral("perenual.") + name.toLower();
}

PerenualLookup PerenualClient::lookup(GardenDatabase& db, const QString& key, const QString& name) const {
    PerenualLookup out;
    try {
        if (const auto cached = CacheStore(db).read(cacheKey(name)); cached && cached->value.is_object()) {
            const QJsonDocument doc =
                QJsonDocument::fromJson(QByteArray::fromStdString(cached->value.dump()));
            if (doc.isObject()) {
                out.details = doc.object();
                out.fromCache = true;
                return out;
            }
        }
    } catch (...) {
        // A cache that cannot be read counts as a miss.
    }
    const QJsonDocument list = parsed(m_client.get(
        QStringLiteral("/api/v2/species-list"), {{QStringLiteral("key"), key}, {QStringLiteral("q"), name}}));
    if (!list.isObject() || !list.object().value(QLatin1String("data")).isArray())
        throw std::runtime_error("Perenual's species list could not be read");
    const QJsonArray data = list.object().value(QLatin1String("data")).toArray();
    if (data.isEmpty()) {
        out.noResult = QStringLiteral("No Perenual care guide found for \"") + name + QStringLiteral("\".");
        return out;
    }
    const QJsonValue id = data.first().toObject().value(QLatin1String("id"));
    if (!data.first().isObject() || id.isUndefined() || id.isNull())
        throw std::runtime_error("Perenual's first match has no id");
    const QString idText = id.isDouble() ? QString::number(id.toInteger()) : id.toString();
    const HttpResponse details =
        m_client.get(QStringLiteral("/api/v2/species/details/") + HttpClient::segment(idText),
                     {{QStringLiteral("key"), key}});
    const QJsonDocument doc = parsed(details);
    if (!doc.isObject())
        throw std::runtime_error("Perenual's species details could not be read");
    try {
        CacheStore(db).write(cacheKey(name), nlohmann::ordered_json::parse(details.body.toStdString()));
    } catch (...) {
        // The details are still shown; the next opening asks again.
    }
    out.details = doc.object();
    return out;
}

} // namespace vd
