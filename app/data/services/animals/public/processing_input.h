#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vd {

// What the process dialog answered: the total dressed weight, notes, the day and how many.
struct ProcessingInput {
    std::optional<double> dressedWeightLb{};
    std::optional<QString> notes{};
    QDateTime processedDate{};
    int quantity = 1;
};

} // namespace vd
