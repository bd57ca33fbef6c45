/*
 * Turns loosely typed JSON values into optionals, so that callers choose between a default and an
 * error.
 */
#include "data/services/inaturalist/inat_json.h"

#include <cmath>

namespace vd {

std::optional<std::int64_t> inatNumberInt(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    // Truncation goes toward zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<std::int64_t>(std::trunc(number));
}

std::optional<std::int64_t> inatLenientInt(const QJsonValue& value) {
    if (value.isString()) {
        bool ok = false;
        // Surrounding spaces are accepted, so " 42 " gives 42, but "4.5", an empty text or a value
        // beyond 64 bits gives none.
        const qlonglong parsed = value.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
    }
    return inatNumberInt(value);
}

std::optional<QString> inatText(const QJsonValue& value) {
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace vd
