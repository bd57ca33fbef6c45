#include "data/services/plant_names/crop_name_suggestions.h"

#include "data/db/garden_database.h"
#include "data/helpers/exception_text.h"
#include "data/services/plant_names/name_resolution_service.h"
#include "platform/clock.h"
#include "platform/http_client.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vd {

using Direction = NameResolutionService::Direction;

std::vector<CropNameSuggestion> CropNameSuggestions::scan(GardenDatabase& db) {
    std::vector<CropNameSuggestion> rows;
    for (Crop& crop : db.crops().all())
        if (const auto direction = NameResolutionService::directionFor(crop))
            rows.push_back({.crop = std::move(crop), .direction = *direction});
    return rows;
}

CropNameSuggestion CropNameSuggestions::lookUp(HttpClient& client, CropNameSuggestion row) {
    try {
        const HttpResponse response =
            client.get(QStringLiteral("/taxa"),
                       {{QStringLiteral("q"), row.crop.name.trimmed()},
                        {QStringLiteral("rank"), QStringLiteral("species,subspecies,variety,genus")},
                        {QStringLiteral("is_active"), QStringLiteral("true")},
                        {QStringLiteral("per_page"), QStringLiteral("1")}});
        const QJsonDocument doc = response.body.trimmed().isEmpty() ? QJsonDocument() : response.json();
        const QJsonValue results = doc.object().value(QLatin1String("results"));
        if (!results.isUndefined() && !results.isNull() && !results.isArray())
            throw std::runtime_error("results is not a list");
        const QJsonArray list = results.toArray();
        if (list.isEmpty()) {
            row.note = QStringLiteral("No iNat match");
            return row;
        }
        if (!list.first().isObject()) {
            row.note = QStringLiteral("Unexpected response shape");
            return row;
        }
        const QJsonObject first = list.first().toObject();
        const QString common = first.value(QLatin1String("preferred_common_name")).toString().trimmed();
        const QString scientific = first.value(QLatin1String("name")).toString().trimmed();
        if (row.direction == Direction::latinToCommon) {
            if (common.isEmpty()) {
                row.note = QStringLiteral("No common name on file at iNat");
                return row;
            }
            row.proposed = common;
            row.latinToStore = scientific.isEmpty() ? row.crop.name.trimmed() : scientific;
        } else {
            if (scientific.isEmpty()) {
                row.note = QStringLiteral("No scientific name returned");
                return row;
            }
            row.proposed = scientific;
            row.latinToStore = scientific;
        }
        row.selected = true;
    } catch (...) {
        row.proposed.reset();
        row.latinToStore.reset();
        row.note = QStringLiteral("Lookup failed: ") + exceptionText(std::current_exception());
    }
    return row;
}

int CropNameSuggestions::apply(GardenDatabase& db, const std::vector<CropNameSuggestion>& rows) {
    int written = 0;
    for (const CropNameSuggestion& row : rows) {
        if (!row.applies())
            continue;
        CropsCompanion changes;
        if (row.direction == Direction::commonToLatin) {
            changes.latinName = *row.proposed;
        } else {
            changes.name = *row.proposed;
            changes.latinName = row.latinToStore.value_or(row.crop.name);
        }
        changes.updatedAt = Clock::now();
        db.crops().update(changes, QStringLiteral("\"id\" = ?"), {row.crop.id});
        ++written;
    }
    return written;
}

} // namespace vd
