#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <stdexcept>

// Strict readers of alert feed JSON: a missing or null value is absent, a value of another type
// than the one expected abandons the whole answer (the source sent something we cannot read).
namespace vd::alert_json {

class UnreadableAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A string, trimmed; absent when missing or null.
std::optional<QString> text(const QJsonObject& object, const char* key);
// A string or a number written as text (ids); absent when missing or null.
std::optional<QString> textOrNumber(const QJsonObject& object, const char* key);
// The value as an object, or none when it is not one.
std::optional<QJsonObject> object(const QJsonValue& value);

} // namespace vd::alert_json
