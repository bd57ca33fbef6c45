#include "shared/charts/severity_colors.h"

#include <algorithm>

namespace vd {

namespace {
QColor faded(QColor c) {
    c.setAlphaF(0.75f);
    return c;
}
// Schemes without a tertiary role use the secondary one.
QColor tertiaryOf(const ColorScheme& s) {
    return s.tertiary.isValid() ? s.tertiary : s.secondary;
}
} // namespace

QColor temperamentColor(int value, const ColorScheme& s) {
    switch (std::clamp(value, 1, 5)) {
    case 1:
        return s.primary;
    case 2:
        return faded(s.primary);
    case 3:
        return s.secondary;
    case 4:
        return tertiaryOf(s);
    default:
        return s.error;
    }
}

QColor broodPatternColor(int value, const ColorScheme& s) {
    switch (std::clamp(value, 1, 5)) {
    case 1:
        return s.error;
    case 2:
        return tertiaryOf(s);
    case 3:
        return s.secondary;
    case 4:
        return faded(s.primary);
    default:
        return s.primary;
    }
}

QColor varroaColor(int count, int threshold, const ColorScheme& s) {
    if (count < 1)
        return s.outlineVariant;
    if (count >= threshold)
        return s.error;
    if (count < std::clamp(threshold - 1, 1, std::max(threshold, 1)))
        return s.primary;
    return tertiaryOf(s);
}

} // namespace vd
