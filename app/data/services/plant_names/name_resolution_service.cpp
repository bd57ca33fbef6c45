#include "data/services/plant_names/name_resolution_service.h"

#include "data/db/garden_database.h"
#include "data/tables/crops_table.h"
#include "platform/clock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace vd {

NameResolutionService::NameResolutionService(GardenDatabase& db)
    : NameResolutionService(db, HttpClient(defaultOptions())) {}

NameResolutionService::NameResolutionService(GardenDatabase& db, HttpClient client)
    : m_db(db)
    , m_client(std::move(client)) {}

HttpClientOptions NameResolutionService::defaultOptions() {
    return {.service = QString::fromLatin1(kService),
            .defaultBaseUrl = QStringLiteral("https://api.inaturalist.org/v1"),
            .connectTimeoutMs = 15000,
            .receiveTimeoutMs = 30000,
            .deadlineMs = 45000,
            .accept = "application/json",
            .sendUserAgent = true,
            .statuses = StatusPolicy::anyBelow600()};
}

bool NameResolutionService::_isLatinShape(const QString& name) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression genus(QStringLiteral("^[A-Z][a-z]+$"));
    static const QRegularExpression epithet(QStringLiteral("^[a-z]+$"));
    const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
    return words.size() >= 2 && words.size() <= 4 && genus.match(words[0]).hasMatch() &&
           epithet.match(words[1]).hasMatch();
}

std::optional<NameResolutionService::Direction> NameResolutionService::_directionFor(const Crop& crop) {
    const QString name = crop.name.trimmed();
    const QString latin = crop.latinName.value_or(QString()).trimmed();
    const bool distinctLatin = !latin.isEmpty() && latin != name;
    if (_isLatinShape(name))
        return distinctLatin ? std::nullopt : std::optional(Direction::latinToCommon);
    if (!latin.isEmpty())
        return std::nullopt;
    return Direction::commonToLatin;
}

bool NameResolutionService::hasPending() {
    for (const Crop& crop : m_db.crops().all())
        if (_directionFor(crop))
            return true;
    return false;
}

int NameResolutionService::fillExactMatches() {
    int updated = 0;
    for (const Crop& crop : m_db.crops().all()) {
        const auto direction = _directionFor(crop);
        if (!direction)
            continue;
        try {
            if (_resolveOne(crop, *direction))
                ++updated;
        } catch (...) {
            // The next crop may still be answered; this one is tried again next week.
        }
    }
    return updated;
}

bool NameResolutionService::_resolveOne(const Crop& crop, Direction direction) {
    const QString name = crop.name.trimmed();
    const HttpResponse response =
        m_client.get(QStringLiteral("/taxa"),
                     {{QStringLiteral("q"), name},
                      {QStringLiteral("rank"), QStringLiteral("species,subspecies,variety,genus")},
                      {QStringLiteral("is_active"), QStringLiteral("true")},
                      {QStringLiteral("per_page"), QStringLiteral("1")}});
    const QJsonDocument doc = response.body.trimmed().isEmpty() ? QJsonDocument() : response.json();
    const QJsonArray results = doc.object().value(QLatin1String("results")).toArray();
    if (results.isEmpty() || !results.first().isObject())
        return false;
    const QJsonObject first = results.first().toObject();
    const QString common = first.value(QLatin1String("preferred_common_name")).toString().trimmed();
    const QString scientific = first.value(QLatin1String("name")).toString().trimmed();
    const QJsonValue id = first.value(QLatin1String("id"));
    std::optional<QString> reference;
    if (id.isDouble())
        reference = QStringLiteral("inat:") + QString::number(qint64(id.toDouble()));
    else if (id.isString())
        reference = QStringLiteral("inat:") + id.toString();

    CropsCompanion changes;
    if (direction == Direction::commonToLatin) {
        if (common.compare(name, Qt::CaseInsensitive) != 0 || scientific.isEmpty())
            return false;
        changes.latinName = scientific;
    } else {
        if (scientific.compare(name, Qt::CaseInsensitive) != 0 || common.isEmpty())
            return false;
        changes.name = common;
        changes.latinName = scientific;
        changes.source = SourceKind::api;
    }
    if (reference)
        changes.sourceRef = *reference;
    changes.updatedAt = Clock::now();
    m_db.crops().update(changes, QStringLiteral("\"id\" = ?"), {crop.id});
    return true;
}

} // namespace vd
