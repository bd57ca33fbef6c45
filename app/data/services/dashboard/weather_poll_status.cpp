/*
 * Turns the text cached under one key into a WeatherPollStatus. readWeatherPollStatus looks up the
 * row and hands its value to decode, which parses the JSON, checks the field types and then fills
 * the status. A missing row, broken JSON or an unusable required time all end as nullopt, so a
 * caller sees a single kind of absence and no parse error.
 */
#include "data/services/dashboard/weather_poll_status.h"

#include "data/db/garden_database.h"
#include "data/helpers/redact_secrets.h"
#include "data/tables/kv_cache_table.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace vd {

namespace {
// An absent key passes like null; a number, bool, array or object under the key makes decode
// reject the record.
bool isTextOrNull(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() || it->is_string();
}

// Gives an invalid time when neither form fits, so callers check isValid() before using it.
QDateTime parsedTime(const QString& text) {
    const QDateTime withMs = QDateTime::fromString(text, Qt::ISODateWithMs);
    return withMs.isValid() ? withMs : QDateTime::fromString(text, Qt::ISODate);
}
} // namespace

std::optional<WeatherPollStatus> WeatherPollStatus::decode(const QString& storedText) {
    try {
        const auto j = nlohmann::json::parse(storedText.toStdString());
        if (!j.is_object())
            return std::nullopt;
        const auto at = j.find("at");
        if (at == j.end() || !at->is_string())
            return std::nullopt;
        const QDateTime atTime = parsedTime(QString::fromStdString(at->get<std::string>()));
        if (!atTime.isValid())
            return std::nullopt;
        if (!isTextOrNull(j, "provider") || !isTextOrNull(j, "error"))
            return std::nullopt;
        WeatherPollStatus status;
        status.at = atTime;
        // The message is shown on the dashboard: an older release may have stored a key with it.
        if (const auto e = j.find("error"); e != j.end() && e->is_string())
            status.error = redactSecrets(QString::fromStdString(e->get<std::string>()));
        // Unlike `at`, a sampledAt that is no text or no date does not void the record; the field
        // just stays unset.
        if (const auto s = j.find("sampledAt"); s != j.end() && s->is_string())
            if (const QDateTime sampled = parsedTime(QString::fromStdString(s->get<std::string>()));
                sampled.isValid())
                status.sampledAt = sampled;
        return status;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<WeatherPollStatus> readWeatherPollStatus(GardenDatabase& db) {
    const auto row = db.kvCache().selectOne(QStringLiteral("\"key\" = ?"),
                                            {QString::fromLatin1(WeatherPollStatus::kCacheKey)});
    if (!row)
        return std::nullopt;
    return WeatherPollStatus::decode(row->value);
}

} // namespace vd
