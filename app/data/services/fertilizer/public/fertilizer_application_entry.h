#pragma once

#include <QString>
#include <optional>

namespace vd {

// What was applied, the same for every target of one feeding.
struct FertilizerApplicationEntry {
    std::optional<QString> productLabel{};
    std::optional<double> amountLb{};
    std::optional<QString> notes{};
};

} // namespace vd
