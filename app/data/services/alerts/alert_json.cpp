#include "data/services/alerts/alert_json.h"

#include "data/helpers/decimal_text.h"

namespace vd::alert_json {

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected) {
    throw UnreadableAnswer(
        QStringLiteral("\"%1\" is not %2").arg(QLatin1String(key), QLatin1String(expected)).toStdString());
}

} // namespace

std::optional<QString> text(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        wrongType(key, "text");
    return value.toString().trimmed();
}

std::optional<QString> textOrNumber(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return QString::number(static_cast<qint64>(number));
        return DecimalText::shortest(number);
    }
    wrongType(key, "text or a number");
}

std::optional<QJsonObject> object(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

} // namespace vd::alert_json
