#include "data/services/care/perenual_client.h"

#include "data/helpers/cache_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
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

QString textOf(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString joined(const QJsonValue& v) {
    if (!v.isArray())
        return textOf(v);
    QStringList parts;
    for (const auto& item : v.toArray())
        if (const QString t = textOf(item); !t.isEmpty())
            parts << t;
    return parts.join(QStringLiteral(", "));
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

QString PerenualClient::stripCultivar(const QString& name) {
    static const QRegularExpression cultivar(QStringLiteral("[‘’'“”(].*$"));
    QString out = name;
    out.remove(cultivar);
    return out.trimmed();
}

QString PerenualClient::queryName(const QString& cropName, const std::optional<QString>& cropLatin,
                                  const std::optional<QString>& varietyLatin) {
    if (cropLatin && !cropLatin->trimmed().isEmpty())
        return cropLatin->trimmed();
    if (varietyLatin && !varietyLatin->trimmed().isEmpty())
        return stripCultivar(*varietyLatin);
    return cropName.trimmed();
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

std::vector<std::pair<QString, QString>> PerenualClient::detailRows(const QJsonObject& d) {
    std::vector<std::pair<QString, QString>> rows;
    const auto add = [&](const char* label, const QString& value) {
        if (!value.isEmpty())
            rows.emplace_back(QString::fromLatin1(label), value);
    };
    add("Common name", textOf(d.value(QLatin1String("common_name"))));
    add("Scientific", joined(d.value(QLatin1String("scientific_name"))));
    add("Cycle", textOf(d.value(QLatin1String("cycle"))));
    add("Watering", textOf(d.value(QLatin1String("watering"))));
    add("Sunlight", joined(d.value(QLatin1String("sunlight"))));
    if (d.value(QLatin1String("hardiness")).isObject()) {
        const QJsonObject h = d.value(QLatin1String("hardiness")).toObject();
        add("Hardiness", QStringLiteral("USDA ") + textOf(h.value(QLatin1String("min"))) +
                             QStringLiteral(" – ") + textOf(h.value(QLatin1String("max"))));
    }
    add("Care level", textOf(d.value(QLatin1String("care_level"))));
    add("Origin", joined(d.value(QLatin1String("origin"))));
    if (d.value(QLatin1String("edible_fruit")).toBool())
        add("Edible", QStringLiteral("Yes"));
    return rows;
}

} // namespace vd
