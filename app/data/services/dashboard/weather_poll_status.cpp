#include "data/services/dashboard/weather_poll_status.h"

#include "data/db/garden_database.h"
#include "data/tables/kv_cache_table.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

namespace vd {

namespace {
bool isTextOrNull(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() || it->is_string();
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
        const QString atText = QString::fromStdString(at->get<std::string>());
        if (!QDateTime::fromString(atText, Qt::ISODateWithMs).isValid() &&
            !QDateTime::fromString(atText, Qt::ISODate).isValid())
            return std::nullopt;
        if (!isTextOrNull(j, "provider") || !isTextOrNull(j, "error"))
            return std::nullopt;
        WeatherPollStatus status;
        if (const auto e = j.find("error"); e != j.end() && e->is_string())
            status.error = QString::fromStdString(e->get<std::string>());
        return status;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<WeatherPollStatus> WeatherPollStatus::read(GardenDatabase& db) {
    const auto row = db.kvCache().selectOne(QStringLiteral("\"key\" = ?"), {QString::fromLatin1(kCacheKey)});
    if (!row)
        return std::nullopt;
    return decode(row->value);
}

} // namespace vd
