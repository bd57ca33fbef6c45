#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vd {

// One growing or planned planting as a plot card lists it.
struct PlotCardPlanting {
    std::optional<std::int64_t> quantity;
    QString displayName;
    // Planned, not in the ground yet: shown apart from what grows.
    bool planned = false;
    bool operator==(const PlotCardPlanting&) const = default;
};

using PlotCardPreviews = std::map<QString, std::vector<PlotCardPlanting>>;

// How a plot card words what grows in it.
class PlotCardText {
public:
    // "No plants yet", or the first three as "<quantity> <name>" ("… (planned)" for one not in the
    // ground yet) and "+N more", joined by " · ".
    static QString previewText(const std::vector<PlotCardPlanting>& plantings);
    // The plants in the ground (a planting without a count is one), planned ones left out.
    static std::int64_t plantCount(const std::vector<PlotCardPlanting>& plantings);
};

} // namespace vd
