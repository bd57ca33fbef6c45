#include "data/services/sync/sync_time_text.h"

#include <stdexcept>

namespace vd {

QString SyncTimeText::format(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

std::optional<QDateTime> SyncTimeText::parse(const QString& text) {
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString SyncTimeText::requiredText(const nlohmann::ordered_json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw std::invalid_argument(std::string("\"") + key + "\" must be a text");
    return QString::fromStdString(it->get<std::string>());
}

QDateTime SyncTimeText::requiredTime(const nlohmann::ordered_json& object, const char* key) {
    const auto time = parse(requiredText(object, key));
    if (!time)
        throw std::invalid_argument(std::string("\"") + key + "\" must be an ISO-8601 date-time");
    return *time;
}

} // namespace vd
