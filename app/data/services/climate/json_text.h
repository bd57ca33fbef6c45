#pragma once

#include <QJsonValue>
#include <QString>
#include <optional>

namespace vd {

// A JSON value written as text: a string as it is, a number in its shortest form ("5", "7.5"),
// a bool as "true"/"false"; null, a missing value, an array or an object give none.
std::optional<QString> jsonText(const QJsonValue& value);

} // namespace vd
