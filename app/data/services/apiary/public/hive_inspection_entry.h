#pragma once

#include "data/enums.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace vd {

struct HiveInspectionEntry {
    QString hiveId{};
    QDateTime inspectedAt{};
    std::optional<TriBool> queenSeen{};
    std::optional<std::int64_t> framesOfBees{};
    std::optional<QString> notes{};
};

} // namespace vd
