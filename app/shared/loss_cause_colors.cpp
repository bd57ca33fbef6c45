/*
 * Maps a cause of plant death to a constant colour, and asks the active colour scheme only for
 * causes the switch does not list.
 */
#include "shared/loss_cause_colors.h"

#include "shared/theme.h"

namespace vd {

QColor lossCauseColor(ArchivedReason cause) {
    switch (cause) {
    case ArchivedReason::killedByCold:
        return QColor(0x03, 0xA9, 0xF4); // light blue
    case ArchivedReason::killedByHeat:
        return QColor(0xFF, 0x57, 0x22); // deep orange
    case ArchivedReason::killedByDrought:
        return QColor(0xFF, 0x98, 0x00); // orange
    case ArchivedReason::killedByOverwatering:
        return QColor(0x3F, 0x51, 0xB5); // indigo
    case ArchivedReason::killedByPests:
        return QColor(0x79, 0x55, 0x48); // brown
    case ArchivedReason::killedByDisease:
        return QColor(0x9C, 0x27, 0xB0); // purple
    case ArchivedReason::killedByAnimals:
        return QColor(0xFF, 0xC1, 0x07); // amber
    case ArchivedReason::killedByHuman:
        return QColor(0xE9, 0x1E, 0x63); // pink
    // Reasons for archiving that are not among the causes above also arrive here.
    default:
        break;
    }
    const auto& c = activeColorScheme();
    // A scheme without a valid outline colour falls back to its text colour onSurface.
    return c.outline.isValid() ? c.outline : c.onSurface;
}

} // namespace vd
