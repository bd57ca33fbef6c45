#include "shared/charts/apiary_chart_colors.h"

namespace vd {

namespace {

constexpr QRgb kApiaryHivePalette[] = {0xFFE67E22, 0xFF2980B9, 0xFF27AE60,
                                       0xFF8E44AD, 0xFFE74C3C, 0xFF16A085};

} // namespace

QColor apiaryHiveColor(int index) {
    return QColor::fromRgba(
        kApiaryHivePalette[static_cast<std::size_t>(index) % std::size(kApiaryHivePalette)]);
}

QColor winterOutcomeColor(WinterOutcome outcome) {
    switch (outcome) {
    case WinterOutcome::survived:
        return QColor::fromRgba(0xFF27AE60);
    case WinterOutcome::weakened:
        return QColor::fromRgba(0xFFF39C12);
    case WinterOutcome::died:
        return QColor::fromRgba(0xFFE74C3C);
    case WinterOutcome::unknown:
        break;
    }
    return QColor::fromRgba(0xFF95A5A6);
}

} // namespace vd
