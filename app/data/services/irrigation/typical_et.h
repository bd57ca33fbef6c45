#pragma once

#include <QString>
#include <optional>

namespace vd {

// A normal week of reference ET by USDA hardiness zone and month, for when the climate archive
// gives nothing.
class TypicalEt {
public:
    // Inches a week; a zone not in the table ("12a", none) reads as 7b. Month 1 to 12.
    static double weeklyForZoneMonth(const std::optional<QString>& zone, int month);
};

} // namespace vd
