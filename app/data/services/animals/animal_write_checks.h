#pragma once

#include "data/errors.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace vd::animal_writes {

// An update that found no row: the record was deleted while its form was open.
inline void mustHaveUpdated(int rows, const char* what) {
    if (rows == 0)
        throw StateError(QStringLiteral("The %1 was deleted meanwhile.").arg(QString::fromLatin1(what)));
}

// A treatment's reapply cadence as the treatments table stores it.
inline std::optional<std::int64_t> cadenceValue(const std::optional<int>& v) {
    return v ? std::optional<std::int64_t>(*v) : std::nullopt;
}

} // namespace vd::animal_writes
