#pragma once

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>

namespace vd {

// The times of a sync delta and of the issue log: local ISO-8601 text without a zone designator
// ("2025-04-03T19:05:09.482"); the receiver reads them as its own local time.
class SyncTimeText {
public:
    static QString format(const QDateTime& time);
    // Nothing for a text that is no ISO-8601 date-time.
    static std::optional<QDateTime> parse(const QString& text);

    // The member `key` of a JSON object as a required text; std::invalid_argument otherwise.
    static QString requiredText(const nlohmann::ordered_json& object, const char* key);
    // The member as a required ISO-8601 date-time text.
    static QDateTime requiredTime(const nlohmann::ordered_json& object, const char* key);
};

} // namespace vd
