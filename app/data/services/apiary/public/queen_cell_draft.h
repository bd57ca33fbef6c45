#pragma once

#include "data/enums.h"

#include <QString>
#include <optional>

namespace vd {

// Cells to add to a hive at once, each its own row.
struct QueenCellDraft {
    // More at once is surely a typing slip.
    static constexpr int kMaxCellsAtOnce = 30;

    std::optional<QString> box{};
    std::optional<QString> frame{};
    int count = 1;
    QueenCellStatus status = QueenCellStatus::developing;
};

} // namespace vd
