#pragma once

#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

// How the iNaturalist answers are read: numbers may come as integers, reals or texts.

// A number truncated to an integer, or a text holding an integer; anything else is none.
std::optional<std::int64_t> inatLenientInt(const QJsonValue& value);
// A number truncated to an integer; anything else (texts too) is none.
std::optional<std::int64_t> inatNumberInt(const QJsonValue& value);
// A text as it is; anything else is none.
std::optional<QString> inatText(const QJsonValue& value);

} // namespace vd
