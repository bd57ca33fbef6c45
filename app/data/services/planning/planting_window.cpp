#include "data/services/planning/planting_window.h"

#include <array>

namespace vd {

QString MonthDay::toString() const {
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString name =
        month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString::number(month);
    return name + u' ' + QString::number(day);
}

} // namespace vd
